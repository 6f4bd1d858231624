#!/bin/sh
# Instructions per line of the receive path and of the reference loop, counted by callgrind.
# Only RunReceivePath / RunReferenceLoop are collected (not the corpus generation), over
# N1 and then N2 lines; (Ir(N2) - Ir(N1)) / (N2 - N1) leaves out one-time costs.
#
#   bench/callgrind.sh [path/to/bench_receive_once]      (N1, N2 from the environment)
set -eu

BIN=${1:-$(dirname "$0")/../build-bench/bench/bench_receive_once}
N1=${N1:-100000}
N2=${N2:-200000}

command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[ -x "$BIN" ] || { echo "no executable $BIN (build the bench_receive_once target)" >&2; exit 1; }
[ "$N2" -gt "$N1" ] || { echo "N2 must exceed N1" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# ir <lines> <function> [--reference]: instructions collected inside <function>.
ir() {
    out="$WORK/callgrind.out.$1.$2"
    if ! valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$2*" \
        "$BIN" "$1" ${3:-} >"$WORK/log" 2>&1; then
        cat "$WORK/log" >&2
        echo "bench_receive_once $1 ${3:-} failed" >&2
        exit 1
    fi
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out"
}

report() { # name ir1 ir2
    awk -v name="$1" -v a="$2" -v b="$3" -v n1="$N1" -v n2="$N2" 'BEGIN {
        printf "%-15s Ir(%d) = %.0f, Ir(%d) = %.0f: %.1f instructions per line\n",
               name, n1, a, n2, b, (b - a) / (n2 - n1) }'
}

path1=$(ir "$N1" RunReceivePath)
path2=$(ir "$N2" RunReceivePath)
ref1=$(ir "$N1" RunReferenceLoop --reference)
ref2=$(ir "$N2" RunReferenceLoop --reference)
report "receive path" "$path1" "$path2"
report "reference loop" "$ref1" "$ref2"
awk -v p1="$path1" -v p2="$path2" -v r1="$ref1" -v r2="$ref2" 'BEGIN {
    printf "%-15s %.2f (receive path / reference loop, instructions)\n", "ratio",
           (p2 - p1) / (r2 - r1) }'
