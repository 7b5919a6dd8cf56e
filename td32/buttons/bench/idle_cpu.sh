#!/usr/bin/env bash
# Processor time td32.exe uses while it polls the simulated scanner and no button is pressed,
# beside the same program with the poll turned off ("Button Detect" 0), from the process's CPU
# times in /proc. The wineserver of the bench's own prefix is reported beside it, since every
# scanner command goes through a named mutex of the simulator.
#
#   td32/buttons/bench/idle_cpu.sh [SECONDS]     (default 60; build first with ./test.sh or ./run.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
seconds=${1:-60}
win32="$build/win32"
. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The scheduler's own count of the time on a processor, in nanoseconds, over all of the process's
# threads: a finer cross-check of the clock ticks above.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
# The wineserver works in a folder named for the prefix's device and inode.
server_dir="server-$(printf '%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))"
wineserver_pid() {
  for cwd in /proc/[0-9]*/cwd; do
    if [ "$(basename "$(readlink "$cwd" 2>/dev/null)")" = "$server_dir" ]; then
      basename "$(dirname "$cwd")"
      return
    fi
  done
}

measure() { # LABEL BUTTON-DETECT
  wine "$win32/scanner-setup.exe" "$(winepath -w "$win32")" </dev/null >/dev/null
  wine reg add 'HKLM\Software\Kestrix\Scanners\KX-200\Trigdesk' /v 'Button Detect' /t REG_DWORD /d "$2" /f \
    /reg:32 </dev/null >/dev/null 2>&1
  wine "$win32/scanner-sim.exe" reset </dev/null
  wine "$win32/td32.exe" </dev/null >/dev/null 2>&1 &
  local pid=$!
  sleep 5
  echo "$1: process $pid, $(tr '\0' ' ' <"/proc/$pid/cmdline")" >&2
  local server
  server=$(wineserver_pid)
  local before server_before commands_before ns_before
  before=$(cpu_ticks "$pid")
  ns_before=$(cpu_ns "$pid")
  server_before=$(cpu_ticks "$server")
  commands_before=$(wine "$win32/scanner-sim.exe" show </dev/null | tr -d '\r' | awk '/commands received/ { print $3 }')
  sleep "$seconds"
  local after server_after commands_after ns_after
  after=$(cpu_ticks "$pid")
  ns_after=$(cpu_ns "$pid")
  server_after=$(cpu_ticks "$server")
  commands_after=$(wine "$win32/scanner-sim.exe" show </dev/null | tr -d '\r' | awk '/commands received/ { print $3 }')
  wine "$win32/td32.exe" /Q </dev/null
  wait "$pid" || true
  awk -v label="$1" -v s="$seconds" -v t=$((after - before)) -v w=$((server_after - server_before)) \
    -v c=$((commands_after - commands_before)) -v hz="$ticks" -v ns=$((ns_after - ns_before)) 'BEGIN {
      printf "%-9s td32.exe %.2f s CPU in %d s = %.3f %% of one core (schedstat %.4f s = %.3f %%); wineserver %.2f s = %.3f %%; scanner commands %d\n",
        label, t / hz, s, 100 * t / hz / s, ns / 1e9, 100 * ns / 1e9 / s, w / hz, 100 * w / hz / s, c }'
}

measure "poll on" 1
measure "poll off" 0
