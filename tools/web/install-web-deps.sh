#!/usr/bin/env bash
# Installs the Debian packages the browser build needs (the compiler, a browser for its test, dpkg-dev
# to unpack source packages), when any is missing. The native build never runs this.
set -euo pipefail

packages=(
  emscripten nodejs cmake make python3 dpkg-dev xz-utils
  tcl  # tclsh, which makes SQLite's single-file source
  nlohmann-json3-dev libtweeny-dev  # header-only: copied into the browser build's own folder
  chromium fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
