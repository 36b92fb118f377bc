#!/usr/bin/env bash
# Runs each fuzzer of BUILD for SECONDS: tools/run-fuzzers.sh BUILD SECONDS HARNESS...
# With FUZZ_RUNS set, a fuzzer also stops after that many executions.
# The corpus of each starts from the shipped data and grows in BUILD/corpus/HARNESS; an input that
# crashes or hangs a harness is written to tests/data/fuzz-crashes/HARNESS/, where `make test` runs it
# again. Prints the executions of each run.
set -euo pipefail

build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)

seeds_of() {
  case $1 in
    csv_reader|string_table) echo "$root/game/data/Localization.csv" ;;
    replay) echo "$root"/game/replays/*.txt ;;
    build_list) echo "$root/game/data/build.json" "$root/tests/data/build.json" ;;
    scene_file) echo "$root"/game/data/scenes/*.json "$root"/tests/data/scenes/*.json ;;
  esac
}

status=0
for harness in "$@"; do
  corpus="$build/corpus/$harness"
  crashes="$root/tests/data/fuzz-crashes/$harness"
  mkdir -p "$corpus" "$crashes"
  for seed in $(seeds_of "$harness"); do
    cp -n "$seed" "$corpus/seed-$(basename "$seed")"
  done
  log="$build/fuzz-$harness.log"
  echo "== $harness: $seconds s (log: $log)"
  if ! "$build/fuzz/quor-fuzz-$harness" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$crashes" >"$log" 2>&1; then
    echo "   $harness found an input that fails it: see $log and $crashes"
    status=1
  fi
  grep -aE "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed 's/^/   /' || true
done
exit $status
