#!/usr/bin/env bash
# Installs every Debian package Quor needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core fonts-droid-fallback
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libtweeny-dev
  libimgui-dev  # Dear ImGui, with its SDL2 backend, for the inspector
  libgtest-dev libgmock-dev libbenchmark-dev
  vorbis-tools  # oggenc, for tools/make-test-audio.sh
  python3 python3-jsonschema  # tests/tools/validate_scenes.py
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
