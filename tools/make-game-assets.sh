#!/usr/bin/env bash
# Regenerates the demo game's art, sounds and voices into game/data/ (art/, ui/, sfx/, music/, voice/).
# Installs the Debian packages the three tools need when any is missing. The outputs are committed, so
# the game's build never runs this.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  python3 python3-cairo python3-pil python3-numpy  # drawing and synthesis
  espeak-ng sox vorbis-tools                       # speech, trimming, OGG encoding
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's interpreter, where the packages above live (a pyenv or venv python3 on PATH would not see them).
/usr/bin/python3 tools/make-game-art.py
/usr/bin/python3 tools/make-game-sounds.py
tools/make-game-voices.sh "$@"
