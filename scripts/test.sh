#!/usr/bin/env bash
# Builds HNX-Config3 with warnings as errors and runs every test suite, headless.
# Set HNX_SANITIZE=address (ASan+UBSan) or HNX_SANITIZE=thread to run under a sanitizer;
# HNX_BUILD_BENCH=OFF leaves the benchmarks out of the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
hnx_install_deps

sanitize=${HNX_SANITIZE:-}
build="$root/build${sanitize:+-$sanitize}"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHNX_WERROR=ON \
      -DHNX_BUILD_TESTS=ON -DHNX_BUILD_BENCH="${HNX_BUILD_BENCH:-ON}" -DHNX_SANITIZE="$sanitize"
cmake --build "$build" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=0 exitcode=66 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 300
