#!/usr/bin/env bash
# The preview at two display scales, each in a wineserver of its own started at that scale, on a
# one-model, one-language copy of the sample disc: every screen is drawn at both, named apart, and
# grows with the scale; the 96-DPI screens stay clean. In a prefix and on a display of its own, so
# that restarting its wineserver touches no other test.
#   preview-scales-test.sh SOURCE-ROOT SCREEN-TOUR DISC WORK-FOLDER
set -euo pipefail
root=$1 tour=$2 disc=$3 work=$4
. "$root/scripts/session.sh"
. "$root/tools/screentour/preview.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

if preview_dpis 96,abc >/dev/null 2>&1 || preview_dpis 96,20 >/dev/null 2>&1; then
  fail "a list with a scale that is no DPI was taken"
fi
[ "$(preview_dpis 96,144 | tr '\n' ' ')" = "96 144 " ] || fail "96,144 is not read as 96 and 144"

copy="$work/preview-scales-disc"
out="$work/preview-scales-out"
rm -rf "$copy" "$out"
mkdir -p "$out"
cp -r "$disc" "$copy"
sed -i -E '/^(DF60=DF60|SD4800=SD4800)\r?$/d' "$copy/Model.ini"
awk '/^\[/ { section = $0 } !(section ~ /^\[LANGUAGE\]/ && /^10(31|41)=/)' "$disc/SD3200/AP.INI" >"$copy/SD3200/AP.INI"

session_start "$work/wineprefix-scales"
preview_tour "$tour" "$copy" "$out" 96 144

shots="$out/shots.txt"
[ -f "$shots" ] || fail "no shots were listed"
for dpi in 96 144; do
  count=$(awk -F'\t' -v dpi=$dpi '$6 == dpi' "$shots" | wc -l)
  [ "$count" = 7 ] || fail "$count screens at $dpi DPI instead of 7: $(cat "$shots")"
done
if awk -F'\t' '$6 == 96 && $5 != ""' "$shots" | grep -q .; then
  fail "findings at 96 DPI: $(awk -F'\t' '$6 == 96 && $5 != ""' "$shots")"
fi
# 144 DPI is 150 %: the 100 % screen scaled evenly, neither grown by the fonts' sizes at that scale
# nor cut off.
read -r small_w small_h < <(identify -format '%w %h\n' "$out/sd3200-1033-main-menu.png")
read -r large_w large_h < <(identify -format '%w %h\n' "$out/sd3200-1033-main-menu-144dpi.png")
[ "$large_w" = $((small_w * 3 / 2)) ] && [ "$large_h" = $((small_h * 3 / 2)) ] ||
  fail "the main menu is ${small_w}x$small_h at 96 DPI and ${large_w}x$large_h at 144 DPI"
echo "passed: main menu ${small_w}x$small_h at 96 DPI, ${large_w}x$large_h at 144 DPI"
