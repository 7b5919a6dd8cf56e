#!/usr/bin/env bash
# Start-up of td32.exe on the simulated scanner (the sample installation of scanner-setup) against
# the bare dialog with common controls, measured side by side: RUNS interleaved starts each, from
# process creation to the complete first frame on the screen ("painted", read from the screen's
# pixels) by the start-up probe STARTWATCH_SOURCE, with the distinct frames each start showed.
#   td32/buttons/bench/compare_startup.sh STARTWATCH_SOURCE [RUNS [OTHER_BUILD]]
# OTHER_BUILD: the win32 folder of another build (td32.exe and its libraries), measured beside as
# "other" with this build's sample installation.
# Only the ratios mean anything on a shared machine. Run after ./test.sh or ./run.sh has built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
source=${1:?usage: compare_startup.sh STARTWATCH_SOURCE [RUNS]}
runs=${2:-20}
other=${3:-}
win32="$build/win32"
bench="$win32/install/app/bench"
work="$build/td32-startup-bench"
mkdir -p "$work"

i686-w64-mingw32-g++-posix -O2 -static -o "$work/startwatch.exe" "$source" -lpsapi -lgdi32

. "$root/scripts/session.sh"
session_start "$build/wineprefix-td32-startup"

wine "$win32/scanner-setup.exe" "$(winepath -w "$win32")" </dev/null >/dev/null
wine "$win32/scanner-sim.exe" reset </dev/null >/dev/null
folder=$(winepath -w "$win32")
bare=$(winepath -w "$bench")
cat >"$work/programs.cfg" <<CFG
td32|$folder\\td32.exe|$folder|
bare+comctl|$bare\\bare_dialog_common_controls.exe|$bare|
CFG
if [ -n "$other" ]; then
  mkdir -p "$work/other"
  for file in td32.exe Td32Res.dll vdxcom32.dll SCANDRV.DLL DetectSession.dll Music.dll; do
    cp "$other/$file" "$work/other/"
  done
  cp "$win32/Module.ini" "$work/other/"
  echo "other|$(winepath -w "$work/other")\\td32.exe|$(winepath -w "$work/other")|" >>"$work/programs.cfg"
fi
# Each started td32 is ended by the probe; the next start must find no running panel.
(cd "$work" && wine startwatch.exe programs.cfg startup.tsv "$runs" 1 700 300 </dev/null 2>/dev/null | tr -d '\r')

# Per program: the median of "painted" (column 8) with its quartiles and extremes, how many starts
# put the complete window on the screen as their first frame ("first", column 7, equal to
# "painted"), and the most distinct frames a start showed (column 13).
awk -F'\t' 'NR > 1 && $8 > 0 { t[$3] = t[$3] " " $8; n[$3]++; whole[$3] += ($7 == $8); if ($13 > most[$3]) most[$3] = $13 }
  function at(v, k, q) { return v[int((k - 1) * q) + 1] }
  END {
    for (label in t) {
      k = split(substr(t[label], 2), v, " ")
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] + 0 < v[i] + 0) { x = v[i]; v[i] = v[j]; v[j] = x }
      m[label] = k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
      printf "%-12s painted median %7.1f ms (quartiles %.1f-%.1f, range %.1f-%.1f); first frame complete in %d of %d starts; at most %d distinct frames\n",
        label, m[label], at(v, k, 0.25), at(v, k, 0.75), v[1], v[k], whole[label], n[label], most[label]
    }
    printf "td32 / bare+comctl %.2f\n", m["td32"] / m["bare+comctl"]
    if ("other" in m) printf "other / bare+comctl %.2f\n", m["other"] / m["bare+comctl"]
  }' "$work/startup.tsv"
echo "rows: $work/startup.tsv"
