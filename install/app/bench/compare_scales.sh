#!/usr/bin/env bash
# install.exe on the sample disc at 144 DPI against 96 DPI, side by side in one run: the start to
# the complete first frame of the main menu (the start-up probe STARTWATCH_SOURCE, read from the
# screen's pixels) and each screen change (screen_bench). Wine takes the DPI from the registry when
# a prefix's wineserver starts, so each DPI has its prefix (the 144 one shares the 96 one's drive)
# and wineserver, and the runs alternate between them, one start at a time.
#   install/app/bench/compare_scales.sh STARTWATCH_SOURCE [ROUNDS]
# Only the ratios mean anything on a shared machine. Run after ./test.sh or ./run.sh has built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
source=${1:?usage: compare_scales.sh STARTWATCH_SOURCE [ROUNDS]}
rounds=${2:-15}
work="$build/scales-bench"
mkdir -p "$work"
rm -f "$work"/startup-*.tsv "$work"/screens-*.tsv

i686-w64-mingw32-g++-posix -O2 -static -o "$work/startwatch.exe" "$source" -lpsapi -lgdi32

. "$root/scripts/session.sh"
session_start "$build/wineprefix-bench"
base=$WINEPREFIX

# The first model's device key, as on a machine where its scanner is attached; then the 144-DPI
# copy of the registry, with its own wineserver for the whole run.
key=$(sed -n 's/^INSTALL=[^,]*,\([^,]*\),.*/\1/p' "$build/win32/disc/"*/AP.INI | head -n 1 | sed 's/^%5/HKLM/; s/^%4/HKCU/')
wine reg add "$key" /f /reg:32 </dev/null >/dev/null 2>&1
scaled="$build/wineprefix-bench-144"
"$root/install/app/tests/scaled_prefix.sh" "$base" "$scaled" 144
trap 'WINEPREFIX="$scaled" wineserver -k 2>/dev/null || true; rm -rf "$scaled"; session_cleanup' EXIT
WINEPREFIX="$scaled" wineserver -p
WINEPREFIX="$scaled" wine cmd /c exit </dev/null >/dev/null 2>&1
WINEPREFIX="$scaled" wine reg add "$key" /f /reg:32 </dev/null >/dev/null 2>&1

disc=$(winepath -w "$build/win32/disc")
echo "install|$disc\\install.exe|$disc|" >"$work/programs.cfg"
screens="$build/win32/install/app/bench/screen_bench.exe"
for round in $(seq 1 "$rounds"); do
  for dpi in 96 144; do
    prefix=$base
    [ "$dpi" = 96 ] || prefix=$scaled
    (cd "$work" && WINEPREFIX="$prefix" wine startwatch.exe programs.cfg "startup-$dpi-$round.tsv" 1 1 700 300 \
      </dev/null >/dev/null 2>&1)
    WINEPREFIX="$prefix" SCREEN_BENCH_SAMPLES="$(WINEPREFIX="$prefix" winepath -w "$work/screens-$dpi.tsv")" \
      wine "$screens" 1 "$dpi=$disc" </dev/null >/dev/null 2>&1
  done
done

# Medians with quartiles and extremes per DPI, then 144 against 96. Start-up: "painted" (column 8)
# of the probe's rows; screen changes: every step of the bench's road but its own start.
{
  for dpi in 96 144; do
    awk -F'\t' -v dpi="$dpi" 'FNR > 1 && $8 > 0 { print dpi "\tstart > complete main menu\t" $8 }' \
      "$work"/startup-"$dpi"-*.tsv
  done
  cat "$work"/screens-96.tsv "$work"/screens-144.tsv | grep -v 'start > main menu'
} >"$work/samples.tsv"
awk -F'\t' '{ key = $2 SUBSEP $1; t[key] = t[key] " " $3; steps[$2] = 1 }
  function at(q,  x, i) { x = 1 + q * (k - 1); i = int(x); return v[i] + (x - i) * (v[i + 1 <= k ? i + 1 : i] - v[i]) }
  function summary(key) {
    k = split(substr(t[key], 2), v, " ")
    for (i = 1; i <= k; i++) v[i] += 0; for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
    return sprintf("%7.1f [%6.1f-%6.1f] (%6.1f-%6.1f) n=%d", at(0.5), at(0.25), at(0.75), v[1], v[k], k)
  }
  function median(key) { summary(key); return at(0.5) }
  END {
    printf "%-34s | %-44s | %-44s | 144/96\n", "ms: median [quartiles] (min-max)", "96 DPI", "144 DPI"
    for (step in steps)
      printf "%-34s | %-44s | %-44s | %.2f\n", step, summary(step SUBSEP "96"), summary(step SUBSEP "144"),
        median(step SUBSEP "144") / median(step SUBSEP "96")
  }' "$work/samples.tsv" | sort
echo "samples: $work/samples.tsv"
