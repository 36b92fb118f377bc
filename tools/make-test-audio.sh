#!/usr/bin/env bash
# Writes the small audio files the audio tests read from tests/data/audio/: a 0.5 s sine at 440 Hz,
# 22050 Hz mono, encoded as OGG Vorbis by oggenc (Debian's vorbis-tools). WAV files the tests make
# themselves at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/data/audio
mkdir -p "$out"
python3 - <<'PY' | oggenc --quiet --raw --raw-bits=16 --raw-chan=1 --raw-rate=22050 --raw-endianness 0 \
  --quality 0 --output "$out/tone_half_second.ogg" -
import math, struct, sys
rate, seconds = 22050, 0.5
frames = round(rate * seconds)
samples = (round(8000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(frames))
sys.stdout.buffer.write(b"".join(struct.pack("<h", s) for s in samples))
PY
ls -l "$out"
