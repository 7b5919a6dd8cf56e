#!/usr/bin/env bash
# Builds everything and runs every test: native (sanitizers, fuzz smoke runs) and Windows (Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
jobs=$(nproc)

"$root/scripts/setup.sh"
"$root/scripts/configure.sh" "$build"

. "$root/scripts/session.sh"
session_start "$build/wineprefix"

status=0
log="$build/ctest.log"
: >"$log"
ctest --test-dir "$build/native" -j "$jobs" --output-on-failure "$@" | tee -a "$log" || status=1
ctest --test-dir "$build/win32" -j "$jobs" --output-on-failure "$@" | tee -a "$log" || status=1

# One closing line for both runs.
passed=0 failed=0
while read -r p f; do
  passed=$((passed + p)); failed=$((failed + f))
done < <(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2 \1/p' "$log" |
         awk '{ print $1 - $2, $2 }')
echo "all: $passed passed, $failed failed"
[ "$failed" = 0 ] || status=1
exit $status
