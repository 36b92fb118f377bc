#!/bin/sh
# The first frame of a windowed run, whole process: `quor --frames 1` on the demo game against LÖVE's
# empty game quitting after its first frame, five runs of each interleaved under one Xvfb display.
# Prints each median in milliseconds, and quor's own profile of its first frame.
#
# usage: tools/first-frame.sh [BUILD]      (BUILD defaults to build/release; needs xvfb-run, love)
set -e
build=${1:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/main.lua" <<'LUA'
local drawn = false
function love.draw() drawn = true end
function love.update() if drawn then love.event.quit() end end
LUA
cat > "$work/runs.sh" <<RUNS
#!/bin/sh
cd "$here"
for run in 1 2 3 4 5; do
  /usr/bin/time -f "quor %e" "$build/game/quor" --data game/data --frames 1 --prefs "$work/prefs.sqlite" \
    --profile "$work/profile-\$run.csv" > /dev/null 2>> "$work/times.txt"
  /usr/bin/time -f "love %e" love "$work" > /dev/null 2>> "$work/times.txt"
done
RUNS
chmod +x "$work/runs.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$work/runs.sh"
for who in quor love; do
  grep "^$who " "$work/times.txt" | awk '{print $2 * 1000}' | sort -n | awk -v who="$who" \
    '{v[NR] = $1} END {printf "%s: median %d ms of %d runs (%s)\n", who, v[int((NR + 1) / 2)], NR, v[1] "-" v[NR]}'
done
echo "quor's first frame, ms (frame_ms,input,update,physics,late_update,draw,present,end_of_frame):"
for run in 1 2 3 4 5; do sed -n 2p "$work/profile-$run.csv" | cut -d, -f2-; done
