#!/usr/bin/env bash
# startup.sh [pairs] [build dir]: the tool's start to its first frame against a bare Qt window
# (bench/BareWindow.cpp) of the same size, run alternately, warm and, when run as root, cold.
#
#   cmake --build build --target hnxconfig3 hnxconfig3-plot bare_window
#   bench/startup.sh 15 build
#
# Each program is started with HNX_EXIT_AFTER_FIRST_PAINT set: after its first frame it
# prints the time and its resident memory and exits. A run's time is from just before exec to
# that frame. Warm: the files are in the page cache (one unmeasured pair first). Cold: the
# page cache is dropped before every run, which needs root; otherwise the cold part is
# skipped. Without a display the script starts itself again under xvfb-run. The settings
# store is a fresh folder, so a developer's stored window size plays no part.
set -euo pipefail

pairs=${1:-15}
build=${2:-build}
tool=$build/src/app/hnxconfig3
bare=$build/bench/bare_window
for exe in "$tool" "$bare"; do
    [ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ] && [ -z "${HNX_STARTUP_NESTED:-}" ]; then
    export HNX_STARTUP_NESTED=1
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export HNX_EXIT_AFTER_FIRST_PAINT=1

# run EXE [ARG]: prints "<ms to first frame> <RSS kB> <w>x<h> <CPU ms>".
run() {
    local start out
    start=${EPOCHREALTIME/./}
    out=$("$@" 2>/dev/null | grep '^first-paint ') || { echo "startup.sh: $1 printed no frame" >&2; exit 1; }
    set -- $out
    awk -v s="$start" -v t="$2" -v r="$4" -v z="$6" -v c="${8:-0}" 'BEGIN { printf "%.1f %d %s %s\n", (t - s) / 1000, r, z, c }'
}

drop_caches() { sync; echo 3 >/proc/sys/vm/drop_caches; }

# series NAME COLD: pairs of runs, the tool first in odd pairs and the bare window first in
# even ones; one line per run into $scratch/NAME.
series() {
    local name=$1 cold=$2 i
    : >"$scratch/$name"
    for ((i = 0; i < pairs; i++)); do
        local order=(tool bare)
        ((i % 2)) && order=(bare tool)
        for who in "${order[@]}"; do
            [ "$cold" = 1 ] && drop_caches
            if [ "$who" = tool ]; then
                echo "tool $i $(run "$tool")" >>"$scratch/$name"
            else
                echo "bare $i $(run "$bare" "$size")" >>"$scratch/$name"
            fi
        done
    done
}

# report NAME GOAL: medians, ranges and the ratio of the pairs' times.
report() {
    awk -v name="$1" -v goal="$2" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function lo(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
        function hi(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
        $1 == "tool" { tt[$2] = $3; tr[++nt] = $4 / 1024; tc[nt] = $6 }
        $1 == "bare" { bt[$2] = $3; br[++nb] = $4 / 1024; bc[nb] = $6 }
        END {
            for (i in tt) { a[++n] = tt[i]; b[n] = bt[i]; q[n] = tt[i] / bt[i] }
            printf "%s, %d pairs:\n", name, n
            printf "  tool  first frame median %6.1f ms (%.1f-%.1f), RSS median %.1f MB (%.1f-%.1f)\n", median(a, n), lo(a, n), hi(a, n), median(tr, nt), lo(tr, nt), hi(tr, nt)
            printf "  bare  first frame median %6.1f ms (%.1f-%.1f), RSS median %.1f MB\n", median(b, n), lo(b, n), hi(b, n), median(br, nb)
            printf "  ratio tool/bare: of the medians %.2fx, pair by pair median %.2fx (%.2f-%.2f); goal <= %sx\n", median(a, n) / median(b, n), median(q, n), lo(q, n), hi(q, n), goal
            printf "  CPU time to the first frame (all threads): tool median %.1f ms, bare %.1f ms, %.2fx\n", median(tc, nt), median(bc, nb), median(tc, nt) / median(bc, nb)
        }' "$scratch/$1"
}

# The bare window gets the size the tool's window chose for itself.
size=$(run "$tool" | awk '{ print $3 }')
run "$bare" "$size" >/dev/null
echo "tool $tool, bare window $bare at $size, load $(cut -d' ' -f1-3 /proc/loadavg)"
series warm 0
report warm 1.3
if [ "$(id -u)" = 0 ]; then
    series cold 1
    report cold 1.25
else
    echo "cold: skipped (dropping the page cache needs root)"
fi
echo "RSS goal: < 40 MB for the tool"
