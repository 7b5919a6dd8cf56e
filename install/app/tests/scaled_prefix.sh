#!/bin/sh
# scaled_prefix.sh SOURCE TARGET DPI: a Wine prefix that shares SOURCE's drive (programs, fonts,
# temporary folder) but has registry copies of its own that set the display's DPI, which Wine reads
# when the prefix's wineserver starts. Cheap to make, unlike a whole prefix copy.
set -eu
source=$1 target=$2 dpi=$3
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
