#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs every fuzz target (address and undefined-behaviour sanitizers) for a number of executions each, spread over
# parallel workers, and keeps what it finds.
#   scripts/fuzz-long.sh [RUNS [WORKERS [TARGET...]]]   (defaults: 10000000 runs, 4 workers, every target)
# Corpora, logs and crash inputs go to build-fuzz/long/TARGET/; a summary line per target is printed at the end and
# written to build-fuzz/long/summary.txt. Exits non-zero when any target found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

runs="${1:-10000000}"
workers="${2:-4}"
shift $(( $# < 2 ? $# : 2 ))

export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/pelmora-ccache}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n#fuzz_}")
  done
fi

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export QT_HASH_SEED="${QT_HASH_SEED:-0}"

out="$PWD/build-fuzz/long"
mkdir -p "$out"
summary="$out/summary.txt"
: >"$summary"
status=0
per_worker=$(( (runs + workers - 1) / workers ))

for name in "${targets[@]}"; do
  bin="$PWD/build-fuzz/tests/fuzz/fuzz_$name"
  dir="$out/$name"
  mkdir -p "$dir/corpus" "$dir/crashes" "$dir/logs"
  rm -f "$dir"/logs/fuzz-*.log
  start=$(date +%s)
  # Each job runs its share of the executions; the jobs share the corpus and pick up each other's finds.
  (cd "$dir/logs" && "$bin" -jobs="$workers" -workers="$workers" -runs="$per_worker" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/crashes/" -print_final_stats=1 "$dir/corpus" "$root/tests/fuzz/corpus/$name" \
      >/dev/null 2>&1) || true
  secs=$(( $(date +%s) - start ))
  done_runs=$(cat "$dir"/logs/fuzz-*.log 2>/dev/null | awk '/^stat::number_of_executed_units:/ {s += $2} END {print s + 0}')
  crashes=$(find "$dir/crashes" -type f | wc -l)
  [ "$crashes" -eq 0 ] || status=1
  line="$name: $done_runs executions in ${secs}s with $workers workers, $crashes crash input(s) in $dir/crashes"
  echo "$line" | tee -a "$summary"
done
exit $status
