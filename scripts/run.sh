#!/usr/bin/env bash
# Builds HNX-Config3 and starts it. With no arguments it runs in demo mode, connected to the
# built-in simulated multiplexer; any arguments are passed to the program instead
# (for example: scripts/run.sh --connect /dev/ttyUSB0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
hnx_install_deps

build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target hnxconfig3 hnxsim
if [ $# -eq 0 ]; then set -- --demo; fi
exec "$build/src/app/hnxconfig3" "$@"
