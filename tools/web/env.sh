# Sourced by the browser build's scripts: where its libraries live and how Debian's emscripten runs.
# Debian ships emscripten's system libraries as a frozen, read-only cache; a writable copy lets the
# compiler add the few variants the build asks for.
QUOR_WEB_DEPS=${QUOR_WEB_DEPS:-$HOME/.cache/quor-web}
export EM_CACHE=$QUOR_WEB_DEPS/emcache
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs
if [ ! -e "$EM_CACHE/.copied" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  touch "$EM_CACHE/.copied"
fi
QUOR_WEB_PREFIX=$QUOR_WEB_DEPS/prefix
