#!/usr/bin/env bash
# Start-up of install.exe on the sample disc (main menu of the first model, its scanner attached)
# against the bare dialog with common controls and the NSIS welcome page, measured side by side:
# RUNS interleaved starts each, from process creation to the complete first frame on the screen
# ("painted", read from the screen's pixels) by the start-up probe STARTWATCH_SOURCE. Further disc
# folders (a baseline build's disc, a disc of many models) are started from their roots in the same
# rotation, each under its label.
#   install/app/bench/compare_startup.sh STARTWATCH_SOURCE [RUNS] [LABEL=DISC-FOLDER ...]
# Only the ratios mean anything on a shared machine. Run after ./test.sh or ./run.sh has built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
source=${1:?usage: compare_startup.sh STARTWATCH_SOURCE [RUNS] [LABEL=DISC-FOLDER ...]}
runs=${2:-20}
shift $(($# < 2 ? $# : 2))
bench="$build/win32/install/app/bench"
work="$build/startup-bench"
mkdir -p "$work"

i686-w64-mingw32-g++-posix -O2 -static -o "$work/startwatch.exe" "$source" -lpsapi -lgdi32

. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"

# The first model's device key, as on a machine where its scanner is attached.
key=$(sed -n 's/^INSTALL=[^,]*,\([^,]*\),.*/\1/p' "$build/win32/disc/"*/AP.INI | head -n 1 | sed 's/^%5/HKLM/; s/^%4/HKCU/')
wine reg add "$key" /f /reg:32 </dev/null >/dev/null 2>&1

disc=$(winepath -w "$build/win32/disc")
folder=$(winepath -w "$bench")
cat >"$work/programs.cfg" <<CFG
install|$disc\\install.exe|$disc|
bare+comctl|$folder\\bare_dialog_common_controls.exe|$folder|
nsis|$folder\\nsis_mui2.exe|$folder|
CFG
for other in "$@"; do
  path=$(winepath -w "${other#*=}")
  echo "${other%%=*}|$path\\install.exe|$path|" >>"$work/programs.cfg"
done
(cd "$work" && wine startwatch.exe programs.cfg startup.tsv "$runs" 1 700 300 </dev/null 2>/dev/null | tr -d '\r')

# Per program: the median of "painted" (column 8) with its quartiles and extremes, and how many
# starts put the complete window on the screen as their first frame ("first", column 7, equal to
# "painted"); then the ratios of every program to both baselines.
awk -F'\t' 'NR > 1 && $8 > 0 { t[$3] = t[$3] " " $8; n[$3]++; whole[$3] += ($7 == $8) }
  function at(q,  x, i) { x = 1 + q * (k - 1); i = int(x); return v[i] + (x - i) * (v[i + 1 <= k ? i + 1 : i] - v[i]) }
  END {
    for (label in t) {
      k = split(substr(t[label], 2), v, " ")
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
      m[label] = at(0.5)
      printf "%-12s painted median %7.1f ms [quartiles %.1f-%.1f] (%.1f-%.1f); first frame complete in %d of %d starts\n",
        label, m[label], at(0.25), at(0.75), v[1], v[k], whole[label], n[label]
    }
    for (label in t) if (label != "bare+comctl" && label != "nsis")
      printf "%-12s / bare+comctl %.2f, / nsis %.2f\n", label, m[label] / m["bare+comctl"], m[label] / m["nsis"]
  }' "$work/startup.tsv"
echo "rows: $work/startup.tsv"
