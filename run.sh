#!/usr/bin/env bash
# Builds, then runs one job under Wine:
#   ./run.sh          the installer on the sample disc
#   ./run.sh td32     the button manager with the simulated scanner
# With DISPLAY set the windows appear there; otherwise they run on a private Xvfb display and a
# screenshot of the screen is saved while the job runs.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$root/build}
job=${1:-install}

"$root/scripts/setup.sh"
"$root/scripts/configure.sh" "$build"

case "$job" in
  install) program="$build/win32/disc/install.exe" ;;
  td32) program="$build/win32/td32/td32.exe" ;;
  *) echo "run: unknown job '$job' (jobs: install, td32)" >&2; exit 2 ;;
esac

if [ ! -f "$program" ]; then
  echo "run: $(basename "$program") is not built yet in this version of the project; nothing to run." >&2
  echo "run: built so far:" >&2
  (cd "$build/win32" && find . -path ./CMakeFiles -prune -o \( -iname '*.exe' -o -iname '*.dll' \) -print | sort) >&2
  exit 0
fi

. "$root/scripts/session.sh"
session_start "$build/wineprefix-run" shared-display
shots="$build/screenshots"
mkdir -p "$shots"

cd "$(dirname "$program")"
if [ -n "${SESSION_XVFB_PID:-}" ]; then
  wine "$program" &
  pid=$!
  sleep 5
  import -window root -display "$DISPLAY" "$shots/$job.png"
  echo "run: screenshot saved to $shots/$job.png"
  wineserver -k
  wait "$pid" 2>/dev/null || true
else
  wine "$program"
fi
