#!/usr/bin/env bash
# Builds HNX-Config3 with warnings as errors and runs every test suite, headless.
# Set HNX_SANITIZE=address (ASan+UBSan) or HNX_SANITIZE=thread to run under a sanitizer;
# HNX_BUILD_BENCH=OFF leaves the benchmarks out of the build; HNX_CTEST_ARGS is passed on to
# ctest (for example -E <test> to leave out a test known to fail on this machine).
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
# The longest history the thread checker keeps: a suppression names a function on either side
# of a race, and it matches only when the older side's stack can still be restored.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=0 exitcode=66 history_size=7 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
# Under the thread checker the tests share one CPU. Qt's raster painting then keeps a single
# worker in its thread pool, so the pool's own bookkeeping between two of its workers (behind a
# lock the checker cannot see, in frames without symbols that no suppression can name) is not
# reported. Races between the program's own threads are found on one CPU as on several.
pin=()
if [ "$sanitize" = thread ] && command -v taskset >/dev/null 2>&1; then
    cpu=$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')
    pin=(taskset -c "$cpu")
fi
cd "$build"
# shellcheck disable=SC2086 # HNX_CTEST_ARGS holds several words
"${pin[@]}" ctest --output-on-failure -j"$jobs" --timeout 300 ${HNX_CTEST_ARGS:-}
