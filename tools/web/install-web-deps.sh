#!/usr/bin/env bash
# Installs the Debian packages the browser build needs (the compiler, a browser for its test, dpkg-dev
# to unpack source packages), when any is missing. The native build never runs this.
set -euo pipefail

packages=(
  emscripten nodejs cmake make python3 dpkg-dev xz-utils
  tcl  # tclsh, which makes SQLite's single-file source
  nlohmann-json3-dev libtweeny-dev  # header-only: copied into the browser build's own folder
  chromium fonts-dejavu-core
  fonttools  # pyftsubset: the page's fonts keep only the characters the data can show
)

bash "$(dirname "$0")/../install-packages.sh" "${packages[@]}"
