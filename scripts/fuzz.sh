#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under ASan+UBSan and runs each in turn
# for SECONDS (default 60). Each target's corpus lives in fuzz/corpus/<target>/: the seeds
# kept in git, and what a run finds is added there.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Prints one line per target: executions, executions per second, corpus size. A crash or a
# broken property stops with the reproducer saved as build-fuzz/findings/<target>-crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
# Every target of fuzz/ unless some are named: one fuzz_*.cpp is one target.
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

. "$root/scripts/deps.sh"
hnx_packages+=(clang libclang-rt-dev) # libFuzzer is in the second
hnx_install_deps

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DHNX_FUZZ=ON -DHNX_SANITIZE=address -DHNX_WERROR=ON -DHNX_BUILD_TESTS=OFF \
      -DHNX_BUILD_BENCH=OFF ${HNX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"
mkdir -p "$build/findings"
summary=()
for t in "${targets[@]}"; do
    corpus="$root/fuzz/corpus/$t"
    mkdir -p "$corpus"
    log="$build/findings/$t.log"
    echo "== $t: $seconds s"
    if ! "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
         -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t-" "$corpus" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "$t failed; reproducer and log in $build/findings/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(awk -v r="$runs" -v s="$seconds" 'BEGIN { printf "%.0f", r / s }')
    summary+=("$(printf '%-18s %12s executions in %s s (%s/s), corpus %s files' \
        "$t" "$runs" "$seconds" "$rate" "$(find "$corpus" -type f | wc -l)")")
done
printf '%s\n' "${summary[@]}"
