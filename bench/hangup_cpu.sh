#!/bin/bash
# Usage: bench/hangup_cpu.sh BINARY  -- connects BINARY to a socat pseudo-terminal, kills socat
# (the device hangs up) and prints the CPU time the tool (and its receive thread) used in
# the next 5 s.
BIN=$1; D=$(mktemp -d)
socat pty,raw,echo=0,link=$D/a pty,raw,echo=0,link=$D/b & SOCAT=$!
for i in $(seq 50); do [ -e $D/a ] && break; sleep 0.1; done
QT_QPA_PLATFORM=offscreen $BIN --connect $D/a >/dev/null 2>&1 & APP=$!
sleep 3
RX=$(grep -l hnx-rx /proc/$APP/task/*/comm | head -1 | xargs dirname)
kill $SOCAT; wait $SOCAT 2>/dev/null
sleep 1
T0=$(awk '{print $14+$15}' /proc/$APP/stat); R0=$(awk '{print $14+$15}' $RX/stat)
sleep 5
T1=$(awk '{print $14+$15}' /proc/$APP/stat); R1=$(awk '{print $14+$15}' $RX/stat 2>/dev/null || echo $R0)
echo "over 5 s after hang-up: process $(( T1 - T0 )) ticks, receive thread $(( R1 - R0 )) ticks (CLK_TCK $(getconf CLK_TCK))"
kill $APP; wait $APP 2>/dev/null; rm -rf $D
