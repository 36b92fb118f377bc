# The browser build's settings, read by the top-level CMakeLists.txt when the compiler is emscripten
# (tools/web/build.sh configures it; docs/web.md). QUOR_WEB_DATA is the staged data folder the page
# ships as /data.
set(QUOR_WEB_DATA "" CACHE PATH "The data folder the page ships")
if(NOT QUOR_WEB_DATA)
  message(FATAL_ERROR "QUOR_WEB_DATA names no data folder; run tools/web/build.sh")
endif()

# Scene files report their errors by exception. WebAssembly's own exceptions, not emscripten's
# JavaScript ones: the code is a sixth smaller and reads a scene three times as fast. Without threads,
# scene loads read on the main thread between frames (SceneManager), so the page needs no cross-origin
# isolation.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  # SDL2's audio calls these from its JavaScript, as emscripten's own SDL2 port arranges (a file,
  # since their names begin with a dollar sign).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl2-library-functions.json
  -sMAX_WEBGL_VERSION=2
  # Debian's emscripten cannot run its HTML minifier (it hands it a list for an argument).
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html"
  "SHELL:--preload-file ${QUOR_WEB_DATA}@/data"
)
set(CMAKE_EXECUTABLE_SUFFIX .html)
# The data is packed when the game links: build.sh rewrites this stamp when the staged data changes, so
# the page never ships stale data.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
  set_property TARGET quor APPEND PROPERTY LINK_DEPENDS "${QUOR_WEB_DATA}.stamp")

# The layers link each other's whole archives (src/CMakeLists.txt); CMake knows no such feature for
# emscripten, whose linker has it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# SDL2's companions, built static (tools/web/build-deps.sh), under the names the engine links. SDL2_image's
# package asks for libpng, which its built-in reader does not use.
find_package(SDL2 CONFIG REQUIRED)
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(name image ttf mixer)
  find_package(SDL2_${name} CONFIG REQUIRED)
  add_library(SDL2_${name}::SDL2_${name} ALIAS SDL2_${name}::SDL2_${name}-static)
endforeach()
