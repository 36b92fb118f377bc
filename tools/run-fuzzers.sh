#!/usr/bin/env bash
# Runs each fuzzer of BUILD for SECONDS: tools/run-fuzzers.sh BUILD SECONDS HARNESS...
# Each harness runs on FUZZ_WORKERS processes at once (4 unless set), each for SECONDS; with FUZZ_RUNS
# set, each process also stops after that many executions. The corpus of each harness starts from the
# shipped data and grows in BUILD/corpus/HARNESS, shared by its processes; an input that crashes, leaks
# or hangs a harness is written to tests/data/fuzz-crashes/HARNESS/, where `make test` runs it again.
# Prints the executions of each harness summed over its processes, and the coverage each reached.
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
workers=${FUZZ_WORKERS:-4}

seeds_of() {
  case $1 in
    csv_reader|string_table) echo "$root/game/data/Localization.csv" ;;
    replay) echo "$root"/game/replays/*.txt ;;
    build_list) echo "$root/game/data/build.json" "$root/tests/data/build.json" ;;
    scene_file) echo "$root"/game/data/scenes/*.json "$root"/tests/data/scenes/*.json ;;
  esac
}

# The largest input a harness is given: room for the largest shipped scene (10 kB) and no more, since
# every byte of a scene is parsed and built; a string table is read three times over (checked, loaded,
# looked up), and a kilobyte holds a header and lines of every kind; the other readers take 4 kB.
max_len_of() {
  case $1 in
    scene_file) echo 10240 ;;
    string_table) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# libFuzzer checks for leaks after each input that allocated more than it freed; the scene harness's
# engine reads scenes and decodes clips on threads that may still be at work when its input ends, which
# that check takes for leaks. Its leaks are found when each of its processes exits instead.
options_of() {
  case $1 in
    scene_file) echo -detect_leaks=0 ;;
  esac
}

status=0
for harness in "$@"; do
  corpus="$build/corpus/$harness"
  crashes="$root/tests/data/fuzz-crashes/$harness"
  logs="$build/fuzz-logs/$harness"
  mkdir -p "$corpus" "$crashes" "$logs"
  rm -f "$logs"/fuzz-*.log
  for seed in $(seeds_of "$harness"); do
    cp -n "$seed" "$corpus/seed-$(basename "$seed")"
  done
  echo "== $harness: $workers processes, $seconds s each (logs: $logs)"
  # -jobs writes each process's log as fuzz-N.log in the current folder.
  (cd "$logs" && "$build/fuzz/quor-fuzz-$harness" -jobs="$workers" -workers="$workers" \
      -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" -max_len="$(max_len_of "$harness")" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 $(options_of "$harness") -artifact_prefix="$crashes/" "$corpus" "$crashes" \
      >"$logs/jobs.log" 2>&1) || true
  if grep -aqE "^==[0-9]+== ?ERROR|^SUMMARY: |deadly signal|Test unit written" "$logs"/fuzz-*.log; then
    echo "   $harness found an input that fails it: see $logs and $crashes"
    status=1
  fi
  cat "$logs"/fuzz-*.log | awk -v workers="$workers" '
    /^stat::number_of_executed_units:/ { runs += $2 }
    /^stat::average_exec_per_sec:/ { rate += $2 }
    /^stat::peak_rss_mb:/ { if ($2 > rss) rss = $2 }
    /^Done [0-9]+ runs in [0-9]+ second/ { if ($5 > seconds) seconds = $5 }
    /(INITED|DONE|pulse|NEW|REDUCE) +cov:/ { for (i = 1; i < NF; ++i) { if ($i == "cov:" && $(i + 1) > cov) cov = $(i + 1); if ($i == "ft:" && $(i + 1) > ft) ft = $(i + 1) } }
    END { printf "   executions %d over %d processes in %d s, %d per second, cov %d ft %d, peak rss %d MB\n", runs, workers, seconds, rate, cov, ft, rss }'
done
exit $status
