#!/usr/bin/env bash
# The language switch of install.exe's main menu on the sample disc (first model, its scanner
# attached): menu_bench's median of SWITCHES switches between English and German, from the list's
# choice to the new menu on the screen, ROUNDS times over this disc and each further disc folder
# (for example the disc of a baseline build) in turn, side by side in one session.
#   install/app/bench/compare_switch.sh [ROUNDS] [SWITCHES] [LABEL=DISC-FOLDER ...]
# Only the ratios mean anything on a shared machine. Run after ./test.sh or ./run.sh has built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
rounds=${1:-5}
switches=${2:-10}
shift $(($# < 2 ? $# : 2))

. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"

disc="$build/win32/disc"
ap=$(ls "$disc/"*/AP.INI | head -n 1)
model=$(basename "$(dirname "$ap")")
key=$(sed -n 's/^INSTALL=[^,]*,\([^,]*\),.*/\1/p' "$ap" | head -n 1 | sed 's/^%5/HKLM/; s/^%4/HKCU/')
wine reg add "$key" /f /reg:32 </dev/null >/dev/null 2>&1

# The menu's title in a language: Language.ini [SYSTEM] TITLE with the model's short name for %1.
title() {
  local folder name text
  folder=$(sed -n "s/^$1=\([^,]*\),.*/\1/p" "$ap" | tr -d '\r')
  name=$(sed -n "/^\[$model\]/,/^\[/s/^$1=\([^,]*\),.*/\1/p" "$disc/Model.ini" | tr -d '\r')
  text=$(sed -n '/^\[SYSTEM\]/,/^\[/s/^TITLE=//p' "$(dirname "$ap")/$folder/Language.ini" | tr -d '\r')
  echo "${text//%1/$name}"
}
english=$(title 1033)
german=$(title 1031)

discs=("this=$disc" "$@")
bench="$build/win32/install/app/bench/menu_bench.exe"
for round in $(seq "$rounds"); do
  for entry in "${discs[@]}"; do
    line=$(wine "$bench" "$(winepath -w "${entry#*=}")" "$english" 1033 "$german" 1031 "$switches" </dev/null |
      tr -d '\r' | grep '^language switch')
    echo "${entry%%=*} $line"
  done
done | tee "$build/switch-bench.txt"

# Per disc: the median and the range of the rounds' medians.
awk '{ for (i = 1; i <= NF; i++) if ($i == "median") { v[$1] = v[$1] " " $(i + 1); n[$1]++ } }
  END {
    for (label in v) {
      k = split(substr(v[label], 2), m, " ")
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (m[j] < m[i]) { x = m[i]; m[i] = m[j]; m[j] = x }
      printf "%-8s language switch: median of %d rounds %.1f ms (rounds %.1f-%.1f)\n", label, k, m[int((k + 1) / 2)], m[1], m[k]
    }
  }' "$build/switch-bench.txt"
