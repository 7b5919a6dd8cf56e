#!/usr/bin/env bash
# Screen changes of install.exe on the sample disc (main menu of the first model, its scanner
# attached): each press to the next screen complete on the screen, read from the screen's pixels,
# beside the start to the complete main menu of the same run. Further disc folders (for example the
# disc of a baseline build) are measured interleaved with it, start by start.
#   install/app/bench/compare_screens.sh [RUNS] [LABEL=DISC-FOLDER ...]
# Only the ratios mean anything on a shared machine. Run after ./test.sh or ./run.sh has built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
runs=${1:-20}
shift || true

. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"

# The first model's device key, as on a machine where its scanner is attached.
key=$(sed -n 's/^INSTALL=[^,]*,\([^,]*\),.*/\1/p' "$build/win32/disc/"*/AP.INI | head -n 1 | sed 's/^%5/HKLM/; s/^%4/HKCU/')
wine reg add "$key" /f /reg:32 </dev/null >/dev/null 2>&1

discs=("this=$(winepath -w "$build/win32/disc")")
for other in "$@"; do
  discs+=("${other%%=*}=$(winepath -w "${other#*=}")")
done
wine "$build/win32/install/app/bench/screen_bench.exe" "$runs" "${discs[@]}" </dev/null | tr -d '\r'
