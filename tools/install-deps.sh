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

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
