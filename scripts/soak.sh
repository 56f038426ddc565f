#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A whole class at accelerated time with the mirror open (tests/bench/bench_soak.cpp), twice: built with the address,
# undefined-behaviour and leak sanitizers in build-soak-asan/ (only bench_soak and what it links), where any leak or
# error fails the run; then from the ordinary build in build/, which prints the growth of resident and heap memory.
#   scripts/soak.sh [MINUTES [RIDERS]]   (defaults: 62 minutes, the hour-long class and its end; 60 riders)
# The ordinary run steps 0.25 s (a frame for every mirror poll); the sanitizer run steps 1 s (the same polls, a frame
# for every fourth) unless SOAK_ASAN_STEP says otherwise. Run it inside a private network namespace (the simulator
# listens on 127.0.44.1):  unshare -n sh -c 'ip link set lo up; scripts/soak.sh'
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-62}"
riders="${2:-60}"
jobs="${SOAK_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/pelmora-ccache}"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software

cmake -S . -B build-soak-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=ON >/dev/null
cmake --build build-soak-asan --target bench_soak -- -j"$jobs"
cmake --preset default >/dev/null
cmake --build --preset default --target bench_soak -- -j"$jobs"

# Full stacks, so that the few suppressions (Qt's own leaks) match only what they name.
echo "== with sanitizers"
ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/soak-lsan.supp:print_suppressions=1:fast_unwind_on_malloc=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  build-soak-asan/tests/bench/bench_soak "$minutes" "${SOAK_ASAN_STEP:-1.0}" "$riders"
echo "== without sanitizers"
build/tests/bench/bench_soak "$minutes" 0.25 "$riders"
