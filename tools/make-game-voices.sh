#!/usr/bin/env bash
# Speaks every voiced line of the string table with espeak-ng, once in each language of the table: the
# first language (English) into game/data/voice/<Key>.ogg, each other one into
# game/data/voice/<language>/<Key>.ogg (voice/french/...), each trimmed of silence, brought to one
# loudness, mono OGG at 22050 Hz. The game plays them through the sound groups <Key> and
# <Key>@<Language> of the start-up scene (docs/localization.md).
#   usage: tools/make-game-voices.sh [Localization.csv]   (default: game/data/Localization.csv)
# The narrator is a calm storyteller; the clockmaker (the table's "French" character) an old man,
# lower, slower and a little unsteady, in each language. Rerunning rewrites every voice file from scratch.
set -euo pipefail
cd "$(dirname "$0")/.."
table=${1:-game/data/Localization.csv}
out=game/data/voice
[ -r "$table" ] || { echo "make-game-voices: cannot read the string table $table (pass its path)" >&2; exit 1; }

# The espeak-ng voice of each speaker in each language of the table's header. espeak-ng drops a variant
# given after a region ("en-gb+grandpa" and "fr-fr+grandpa" speak as plain en-gb and fr-fr), so the
# voices with a variant name the language alone ("en", "fr").
declare -A voices=(
  [English:narrator]="-v en-gb-x-rp+m3 -s 150 -p 42 -g 3"
  [English:french]="-v en+grandpa -s 128 -p 28 -g 4"
  [French:narrator]="-v fr+m3 -s 148 -p 40 -g 3"
  [French:french]="-v fr+grandpa -s 126 -p 28 -g 4"
)
target_rms_db=-20

# Prints key, speaker and English text, NUL-separated, for each line the game voices. Reads the table the
# way docs/localization.md describes: // comments, quoted fields with doubled quotes, a line left out
# when its delay is not a number, the first of two lines with one key.
spoken_lines() {
  /usr/bin/python3 - "$1" <<'PY'
import sys

def fields(line):
    out, i = [], 0
    while i <= len(line):
        if line.startswith('"', i):
            j, text = i + 1, []
            while True:
                q = line.find('"', j)
                if q < 0:                                # unclosed: runs to the end of the line
                    text.append(line[j:]); i = len(line) + 1; break
                if line.startswith('""', q):
                    text.append(line[j:q] + '"'); j = q + 2; continue
                if q + 1 == len(line) or line[q + 1] == ',':
                    text.append(line[j:q]); i = q + 2; break
                text.append(line[j:q + 1]); j = q + 1      # a stray quote is kept
            out.append("".join(text))
        else:
            comma = line.find(",", i)
            if comma < 0:
                out.append(line[i:]); break
            out.append(line[i:comma]); i = comma + 1
            if i == len(line):                           # a trailing comma makes no empty field
                break
    return out

def is_number(text):
    try:
        float(text.replace(",", ""))
        return True
    except ValueError:
        return False

raw = open(sys.argv[1], "rb").read()
text = raw.decode("utf-8-sig", errors="replace")
header, seen = None, set()
for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
    if not line or line.startswith("//"):
        continue
    row = fields(line)
    if header is None:
        header = row
        languages = header[3:]
        continue
    key, character = row[0], row[1] if len(row) > 1 else ""
    if not key or key in seen:
        continue
    delay = row[2] if len(row) > 2 else ""
    if character and delay and not is_number(delay):
        continue                                         # the game leaves this line out
    seen.add(key)
    speaker = character.lower()
    if speaker not in ("narrator", "french"):
        continue
    if "/" in key or key.strip() != key:
        print(f"make-game-voices: the key '{key}' cannot name a file in voice/; its line is not voiced",
              file=sys.stderr)
        continue
    for index, language in enumerate(languages):
        column = 3 + index
        if len(row) <= column or not row[column]:
            continue                                     # no text, nothing to say (lint reports it)
        # The first language speaks from voice/, the others each from a folder named after them.
        path = f"{key}.ogg" if index == 0 else f"{language.lower()}/{key}.ogg"
        # A line break and the non-breaking space before French punctuation are pauses like any space.
        line_text = row[column].replace("\\n", " ").replace("\u00a0", " ")
        sys.stdout.write(f"{key}\0{speaker}\0{language}\0{path}\0{line_text}\0")
PY
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.ogg "$out"/*/*.ogg

count=0
while IFS= read -r -d '' key && IFS= read -r -d '' speaker && IFS= read -r -d '' language &&
      IFS= read -r -d '' path && IFS= read -r -d '' text; do
  settings=${voices[$language:$speaker]:-}
  if [ -z "$settings" ]; then
    echo "make-game-voices: no espeak-ng voice is set for $speaker in $language; add one to 'voices' in $0" >&2
    exit 1
  fi
  read -r -a voice <<< "$settings"
  mkdir -p "$(dirname "$out/$path")"
  espeak-ng "${voice[@]}" -w "$work/raw.wav" -- "$text"
  # Trim leading and trailing silence, then leave a short breath at each end.
  # -D everywhere: sox's dither is random, and the files should come out the same on every run.
  sox -D "$work/raw.wav" -r 22050 "$work/trimmed.wav" \
    silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse pad 0.05 0.12
  rms=$(sox -D "$work/trimmed.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  gain=$(awk -v t="$target_rms_db" -v r="$rms" 'BEGIN {printf "%.2f", t - r}')
  # The limiter keeps the loud syllables under full scale; the last dB leaves room for the encoder.
  sox -D "$work/trimmed.wav" -b 16 "$work/level.wav" gain -l "$gain" gain -1 fade t 0.01 -0 0.04
  oggenc --quiet --serial 1 --quality 1 --output "$out/$path" "$work/level.wav"
  printf '%s: %s in %s, %.2f s\n' "$out/$path" "$speaker" "$language" "$(soxi -D "$out/$path")"
  count=$((count + 1))
done < <(spoken_lines "$table")
echo "$count voice files written to $out"
