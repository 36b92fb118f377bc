#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's sources, once, into $QUOR_WEB_DEPS/prefix:
# SDL2, FreeType, SDL2_image (its own PNG reader), SDL2_ttf, SDL2_mixer (its own OGG and WAV
# decoders), Box2D and SQLite; then copies the header-only nlohmann-json and tweeny beside them.
# Each library is skipped once built; only what the game uses is compiled in. Names given on the
# command line build those alone (after `rm $QUOR_WEB_DEPS/prefix/.NAME.done`, one is built again).
# usage: build-deps.sh [sdl2|freetype|box2d|sqlite|headers|sdl2-image|sdl2-ttf|sdl2-mixer|imgui|ogg|vorbis]...
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/env.sh"
jobs=${JOBS:-4}
src=$QUOR_WEB_DEPS/src
prefix=$QUOR_WEB_PREFIX
work=$QUOR_WEB_DEPS/work
mkdir -p "$prefix" "$work"

bash "$here/fetch-sources.sh" "$QUOR_WEB_DEPS"

flags="-Os"
common=(
  -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
)

folder() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# cmake_library NAME SOURCE-FOLDER CMAKE-OPTIONS...
cmake_library() {
  local name=$1 source=$2
  shift 2
  rm -rf "$work/$name"
  emcmake cmake -S "$source" -B "$work/$name" "${common[@]}" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

step_sdl2() {
  cmake_library sdl2 "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

step_freetype() {
  cmake_library freetype "$(folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

step_box2d() {
  cmake_library box2d "$(folder box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# SQLite's source tree makes its single-file amalgamation with its own (native) tools. The store needs
# no extensions; a browser has no shared memory for a write-ahead log, so the store's WAL pragma keeps
# the rollback journal there.
step_sqlite() {
  local sqlite
  sqlite=$(folder sqlite3)
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite" "$prefix/include" "$prefix/lib"
  (cd "$work/sqlite" && "$sqlite/configure" --disable-tcl && make sqlite3.c)
  emcc -Os -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
}

# Header-only libraries, copied so the build never looks in the machine's own include folder.
step_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/tweeny "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# Dear ImGui for the inspector: its core, the C++ string helpers and the SDL2 backend, with the stb
# readers of its own source (the native package takes Debian's libstb instead), and a pkg-config file
# so the game finds it as it finds the native one.
step_imgui() {
  local imgui out=$work/imgui
  imgui=$(folder imgui)
  rm -rf "$out" && mkdir -p "$out" "$prefix/lib/pkgconfig" "$prefix/include/imgui/backends"
  for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp misc/cpp/imgui_stdlib.cpp \
              backends/imgui_impl_sdl.cpp; do
    em++ -Os -c "$imgui/$file" -o "$out/$(basename "$file" .cpp).o" -I"$imgui" -I"$prefix/include/SDL2"
  done
  emar rcs "$prefix/lib/libimgui.a" "$out"/*.o
  cp "$imgui"/imgui.h "$imgui"/imconfig.h "$imgui"/imgui_internal.h "$imgui"/imstb_*.h \
    "$imgui"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
  cp "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_sdlrenderer.h "$prefix/include/imgui/backends/"
  cat > "$prefix/lib/pkgconfig/imgui.pc" <<PC
Name: imgui
Description: Dear ImGui, built for the browser
Version: 1.86
Libs: -L$prefix/lib -limgui
Cflags: -I$prefix/include/imgui
PC
}

# Ogg Vorbis, which the engine streams music with (SDL_mixer decodes its own clips apart). Compiled
# file by file: their CMake type-size checks fail under emscripten, and the browser's types are known.
step_ogg() {
  local ogg out=$work/ogg
  ogg=$(folder libogg)
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/ogg" "$prefix/lib/pkgconfig"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/1/' \
      -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
      -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' "$ogg/include/ogg/config_types.h.in" > "$prefix/include/ogg/config_types.h"
  cp "$ogg/include/ogg/ogg.h" "$ogg/include/ogg/os_types.h" "$prefix/include/ogg/"
  for file in bitwise framing; do
    emcc -Os -c "$ogg/src/$file.c" -o "$out/$file.o" -I"$prefix/include"
  done
  emar rcs "$prefix/lib/libogg.a" "$out"/*.o
  printf 'Name: ogg\nDescription: Ogg\nVersion: 1.3.5\nLibs: -L%s/lib -logg\nCflags: -I%s/include\n' "$prefix" "$prefix" \
    > "$prefix/lib/pkgconfig/ogg.pc"
}

step_vorbis() {
  local vorbis out=$work/vorbis file
  vorbis=$(folder libvorbis)
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/vorbis"
  cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
  # The decoder and its file reader: no encoder, no tuning tools.
  for file in bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry res0 \
              sharedbook smallft synthesis window analysis vorbisfile; do
    emcc -Os -c "$vorbis/lib/$file.c" -o "$out/$file.o" -I"$vorbis/lib" -I"$prefix/include"
  done
  emar rcs "$prefix/lib/libvorbisfile.a" "$out/vorbisfile.o"
  emar rcs "$prefix/lib/libvorbis.a" $(ls "$out"/*.o | grep -v vorbisfile.o)
  printf 'Name: vorbisfile\nDescription: Vorbis file reader\nVersion: 1.3.7\nLibs: -L%s/lib -lvorbisfile -lvorbis -logg\nCflags: -I%s/include\n' \
    "$prefix" "$prefix" > "$prefix/lib/pkgconfig/vorbisfile.pc"
}

step_sdl2-image() {
  cmake_library sdl2-image "$(folder libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
}

step_sdl2-ttf() {
  cmake_library sdl2-ttf "$(folder libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

step_sdl2-mixer() {
  cmake_library sdl2-mixer "$(folder libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# Builds the steps not yet done side by side (their configure checks, one compile at a time, take the
# longest), each into its own log; stops on the first that fails, showing its log's end.
run_steps() {
  local name pids=() names=()
  for name in "$@"; do
    [ -e "$prefix/.$name.done" ] && continue
    echo "building $name (log: $work/$name.log)"
    ( "step_$name" > "$work/$name.log" 2>&1 && touch "$prefix/.$name.done" ) &
    pids+=($!)
    names+=("$name")
  done
  local i failed=0
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "${names[$i]} failed:" >&2
      tail -n 30 "$work/${names[$i]}.log" >&2
      failed=1
    fi
  done
  return $failed
}

if [ $# -gt 0 ]; then
  run_steps "$@"
else
  run_steps sdl2 freetype box2d sqlite headers ogg
  # These build on SDL2, SDL2_ttf on FreeType, Vorbis on Ogg.
  run_steps sdl2-image sdl2-ttf sdl2-mixer imgui vorbis
  echo "web libraries ready in $prefix"
fi
