#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A whole class at accelerated time with the mirror open (tests/bench/bench_soak.cpp), twice: built with the address,
# undefined-behaviour and leak sanitizers in build-soak-asan/ (only bench_soak and what it links), where any leak or
# error fails the run; then from the ordinary build in build/, which prints the growth of resident and heap memory.
#   scripts/soak.sh [MINUTES [STEP_SECONDS [RIDERS]]]   (defaults: 60 minutes, 0.25 s steps, 60 riders)
# SOAK_ASAN_MINUTES sets a shorter class for the sanitizer run (default: the same). Run it inside a private network
# namespace (the simulator listens on 127.0.44.1).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
step="${2:-0.25}"
riders="${3:-60}"
jobs="${SOAK_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.cache/ccache}"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software

cmake -S . -B build-soak-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_BENCH=ON >/dev/null
cmake --build build-soak-asan --target bench_soak -- -j"$jobs"
cmake --preset default >/dev/null
cmake --build --preset default --target bench_soak -- -j"$jobs"

echo "== with sanitizers"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  build-soak-asan/tests/bench/bench_soak "${SOAK_ASAN_MINUTES:-$minutes}" "$step" "$riders"
echo "== without sanitizers"
build/tests/bench/bench_soak "$minutes" "$step" "$riders"
