#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every benchmark of docs/performance.md in one go: builds them (default preset), then runs each inside a private
# network namespace of its own making and prints its figures. About 11 minutes; run it on a quiet machine.
#   scripts/perf-report.sh [--no-build]
# Left out: the soak under the sanitizers (23 minutes; scripts/soak.sh runs it). PERF_SOAK_MINUTES sets the length of
# the soak without sanitizers (62 simulated minutes, the hour-long class and its end; 0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--in-netns" ]; then
  ip link set lo up
  gb=(--benchmark_report_aggregates_only=true)
  section() { printf '\n== %s   (load average %s)\n' "$1" "$(cut -d' ' -f1-3 /proc/loadavg)"; }
  section "reading the class-state answers"
  build/tests/bench/bench_records --benchmark_min_time=0.2 --benchmark_repetitions=10 \
      --benchmark_enable_random_interleaving=true "${gb[@]}"
  section "a 10 MB answer"
  build/tests/bench/bench_answer_memory
  build/tests/bench/bench_answer_memory unlimited
  section "long content lists"
  build/tests/bench/bench_library --benchmark_min_time=0.2 --benchmark_repetitions=5 "${gb[@]}"
  section "the live class: an answer applied, a tap on the wire"
  build/tests/bench/bench_control --benchmark_min_time=0.3 --benchmark_repetitions=5 "${gb[@]}"
  section "the main screen during a class: CPU and wake-ups"
  build/tests/bench/bench_control cpu 60
  build/tests/bench/bench_control cpu 60 --without-second-screen
  section "the studio display mirror: answers"
  build/tests/bench/bench_mirror --benchmark_filter='BareParse|Read|Apply' --benchmark_min_time=0.2 \
      --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true "${gb[@]}"
  section "the studio display mirror: CPU, wake-ups and resident memory with the mirror open"
  build/tests/bench/bench_mirror --benchmark_filter=MirrorCpu
  section "start to the login screen's first frame"
  build/tests/bench/bench_app start 20
  section "the idle login screen"
  build/tests/bench/bench_app idle 60
  section "connecting with dead addresses beside the live one"
  build/tests/bench/bench_app connect 20
  if [ "${PERF_SOAK_MINUTES:-62}" != 0 ]; then
    section "a class of an hour with the mirror open, without sanitizers"
    build/tests/bench/bench_soak "${PERF_SOAK_MINUTES:-62}" 0.25 60
  fi
  section "done"
  exit 0
fi

if [ "${1:-}" != "--no-build" ]; then
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/pelmora-ccache}"
  cmake --preset default >/dev/null
  cmake --build --preset default --target bench_records bench_answer_memory bench_library bench_control \
      bench_mirror bench_app bench_soak -- -j"${PERF_JOBS:-$(nproc)}"
fi
printf 'perf-report: %s, %s, %s cores\n' "$(date -u '+%F %H:%M UTC')" "$(uname -r)" "$(nproc)"
exec unshare -n sh -c "\"$0\" --in-netns"
