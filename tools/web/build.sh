#!/usr/bin/env bash
# Builds the game for the browser into build/web: index.html, quor.js, quor.wasm and quor.data (the data
# folder, with the fonts a page lacks). Installs what it needs, builds the libraries once into
# $QUOR_WEB_DEPS (tools/web/build-deps.sh), and compiles the game with emscripten. docs/web.md.
set -euo pipefail

root=$(realpath "$(dirname "$0")/../..")
here=$root/tools/web
bash "$here/install-web-deps.sh"
source "$here/env.sh"
JOBS=${JOBS:-4} bash "$here/build-deps.sh"

build=$root/build/web-build
out=$root/build/web
stage=$build/data

# The shipped data, and DejaVu Sans and Serif, which the game's text uses, from fonts-dejavu-core. A page
# has no system fonts to fall back on, so the fonts keep every character of the data's text (the string
# table and the scenes), the Latin letters of Western and Central European languages and their
# punctuation, and leave out the rest (Greek, Cyrillic, Arabic, symbols...): a tenth of their size.
mkdir -p "$build"
rm -rf "$stage"
mkdir -p "$stage/fonts"
cp -r "$root/game/data/." "$stage/"
find "$root/game/data" -type f \( -name '*.csv' -o -name '*.json' \) -exec cat {} + > "$build/text-of-the-data.txt"
for font in DejaVuSans DejaVuSerif; do
  pyftsubset "/usr/share/fonts/truetype/dejavu/$font.ttf" --output-file="$stage/fonts/$font.ttf" \
    --text-file="$build/text-of-the-data.txt" --unicodes='U+20-7E,U+A0-17F,U+2010-2027,U+2030-203A,U+20AC,U+FFFD' \
    --layout-features='*' --notdef-outline --name-IDs='*' --name-languages='*'
done

# The game relinks, packing the data again, when the stamp's contents change.
digest=$(cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum)
[ "$(cat "$stage.stamp" 2>/dev/null)" = "$digest" ] || echo "$digest" > "$stage.stamp"

# pkg-config finds the browser build's own libraries only, never the machine's.
export PKG_CONFIG_LIBDIR=$QUOR_WEB_PREFIX/lib/pkgconfig
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DQUOR_WEB_DATA="$stage" \
  -DCMAKE_PREFIX_PATH="$QUOR_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$QUOR_WEB_PREFIX" > "$build.configure.log" ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target quor -j "${JOBS:-4}"

rm -rf "$out"
mkdir -p "$out"
cp "$build/game/quor.html" "$out/index.html"
cp "$build/game/quor.js" "$build/game/quor.wasm" "$build/game/quor.data" "$out/"
# What a player downloads: each file as it is and as a server that compresses sends it.
for file in index.html quor.js quor.wasm quor.data; do
  printf '%-10s %8d bytes, %8d gzipped\n' "$file" "$(stat -c %s "$out/$file")" "$(gzip -9 -c "$out/$file" | wc -c)"
done
echo "The game is in $out: make web-serve plays it"
