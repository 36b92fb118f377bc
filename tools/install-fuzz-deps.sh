#!/usr/bin/env bash
# Installs what `make fuzz` needs beyond tools/install-deps.sh: clang and its libFuzzer runtime.
set -euo pipefail

packages=(clang libclang-rt-14-dev)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
