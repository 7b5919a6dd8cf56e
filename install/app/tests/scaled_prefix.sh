#!/bin/sh
# scaled_prefix.sh SOURCE TARGET DPI: a Wine prefix that shares SOURCE's drive (programs, fonts,
# temporary folder) but has registry copies of its own that set the display's DPI, which Wine reads
# when the prefix's wineserver starts. Cheap to make, unlike a whole prefix copy.
set -eu
source=$1 target=$2 dpi=$3
# The session's settings (scripts/session.sh) reach the source's registry files only when its
# wineserver next writes them out, within half a minute of its start.
tries=0
until grep -q '^"MS UI Gothic"="IPAGothic"' "$source/system.reg" && grep -q '^"Managed"=' "$source/user.reg"; do
  tries=$((tries + 1))
  [ "$tries" -le 60 ] || { echo "scaled_prefix: $source has not written its settings" >&2; exit 1; }
  sleep 1
done
rm -rf "$target"
mkdir -p "$target"
cp -a "$source/dosdevices" "$target/"
ln -s "$source/drive_c" "$target/drive_c"
cp "$source"/*.reg "$target/"
[ ! -e "$source/.update-timestamp" ] || cp "$source/.update-timestamp" "$target/"
value=$(printf 'dword:%08x' "$dpi")
sed -i "s/^\"LogPixels\"=dword:[0-9a-f]*/\"LogPixels\"=$value/" "$target/user.reg" "$target/system.reg"
grep -q "\"LogPixels\"=$value" "$target/user.reg"
grep -q "\"LogPixels\"=$value" "$target/system.reg"
