#!/usr/bin/env bash
# Builds, then runs one job under Wine:
#   ./run.sh                      the installer on the sample disc, on a machine where the first
#                                 model's scanner is attached (its device key exists)
#   ./run.sh install-no-scanner   a one-model copy of the disc on a machine without a scanner: on this
#                                 Windows 7 (x64) prefix the driver installer runs, the device key is
#                                 created and the installer restarts into its main menu
#   ./run.sh td32                 the button manager with the simulated scanner, installed by
#                                 scanner-setup (Module.ini, scanner keys, six definitions); headless
#                                 it saves the panel, its context menu and the tray state, then presses
#                                 two simulated buttons and saves the programs they started
# With DISPLAY set the windows appear there; otherwise they run on a private Xvfb display and a
# screenshot of every window reached is saved under build/screenshots/JOB/.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build}")
job=${1:-install}
seconds=${RUN_SECONDS:-25}

"$root/scripts/setup.sh"
"$root/scripts/configure.sh" "$build"

disc="$build/win32/disc"
case "$job" in
  install | install-no-scanner) program="$disc/install.exe" ;;
  td32) program="$build/win32/td32.exe" ;;
  *) echo "run: unknown job '$job' (jobs: install, install-no-scanner, td32)" >&2; exit 2 ;;
esac

if [ ! -f "$program" ]; then
  echo "run: $(basename "$program") is not built yet in this version of the project; nothing to run." >&2
  echo "run: built so far:" >&2
  (cd "$build/win32" && find . -path ./CMakeFiles -prune -o \( -iname '*.exe' -o -iname '*.dll' \) -print | sort) >&2
  exit 0
fi

# The installer runs the driver installer itself only on discs of at most two models.
if [ "$job" = install-no-scanner ]; then
  single="$build/disc-one-model"
  rm -rf "$single"
  cp -r "$disc" "$single"
  awk 'BEGIN { in_models = 0; kept = 0 }
       /^\[/ { in_models = ($0 ~ /^\[MODEL\]/) }
       in_models && /=/ { if (kept++) next }
       { print }' "$disc/Model.ini" >"$single/Model.ini"
  disc="$single"
  program="$single/install.exe"
fi

. "$root/scripts/session.sh"
session_start "$build/wineprefix-run" shared-display

# The registry key of each model's device record (AP.INI [DEVICE] INSTALL, second field), in the
# 32-bit view of the registry that the installer sees.
device_keys() {
  for ini in "$disc"/*/AP.INI; do
    sed -n 's/^INSTALL=[^,]*,\([^,]*\),.*/\1/p' "$ini" | head -n 1 |
      sed 's/^%5/HKLM/; s/^%4/HKCU/'
  done
}
if [ "${job#install}" != "$job" ]; then
  while read -r key; do
    wine reg delete "$key" /f /reg:32 </dev/null >/dev/null 2>&1 || true
  done < <(device_keys)
  if [ "$job" = install ]; then
    wine reg add "$(device_keys | head -n 1)" /f /reg:32 </dev/null >/dev/null 2>&1
  fi
fi

if [ "$job" = td32 ]; then
  win32="$build/win32"
  wine "$win32/scanner-setup.exe" "$(winepath -w "$win32")" </dev/null | tr -d '\r'
  wine "$win32/scanner-sim.exe" reset </dev/null
  if [ -z "${SESSION_XVFB_PID:-}" ]; then
    echo "run: press a scanner button of the simulated scanner from another terminal, for example:"
    echo "run:   WINEPREFIX=$WINEPREFIX wine $win32/scanner-sim.exe press 5 400    (Scan to Printer)"
    echo "run:   WINEPREFIX=$WINEPREFIX wine $win32/scanner-sim.exe press 2 2500   (held long: code 20, Quick Scan)"
    echo "run:   WINEPREFIX=$WINEPREFIX wine $win32/scanner-sim.exe press 4 400    (OCR: OCR.EXE shows what it received)"
    cd "$win32"
    exec wine "$program"
  fi
  shots="$build/screenshots/$job"
  rm -rf "$shots"
  mkdir -p "$shots"
  wine "$program" </dev/null >/dev/null 2>&1 &
  td32_pid=$!
  panel=$(timeout 30 xdotool search --sync --onlyvisible --name '^Trigdesk$' | head -n 1)
  sleep 1
  import -window "$panel" "$shots/1-panel.png"
  # The context menu of the first button, opened with the real pointer.
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  xdotool mousemove $((X + 40)) $((Y + 50)) click 3
  sleep 1
  import -window root -crop "$((WIDTH + 220))x$((HEIGHT + 200))+$X+$Y" "$shots/2-context-menu.png"
  xdotool key Escape
  sleep 0.5
  # Closing the panel sends it to the tray.
  xdotool windowclose "$panel" 2>/dev/null || wine "$win32/td32.exe" /D </dev/null
  sleep 1
  import -window root "$shots/3-tray.png"
  # Scanner buttons pressed on the simulated scanner start their programs.
  press_button() { # BUTTON MILLISECONDS WINDOW-TITLE-PATTERN SCREENSHOT
    echo "run: pressing scanner button $1: wine $win32/scanner-sim.exe press $1 $2"
    wine "$win32/scanner-sim.exe" press "$1" "$2" </dev/null
    started=$(timeout 20 xdotool search --sync --onlyvisible --name "$3" | head -n 1)
    if [ -z "$started" ]; then
      echo "run: button $1 started no program" >&2
      return 1
    fi
    echo "run: button $1 started: $(xdotool getwindowname "$started")"
    sleep 0.5
    import -window "$started" "$shots/$4"
  }
  press_button 5 400 '^Sample application - ' 4-button-5-started.png
  # Its end lets the button manager take the next press.
  xdotool windowfocus --sync "$started" key alt+F4
  sleep 1
  press_button 4 400 '^OCR$' 5-button-4-started-ocr.png
  # OCR.EXE lets the button manager go on while it keeps running.
  eval "$(xdotool getwindowgeometry --shell "$started")"
  xdotool mousemove $((X + 120)) $((Y + 120)) click 1
  sleep 1
  ocr=$started
  sleep "$seconds"
  wine "$program" /Q </dev/null
  wait "$td32_pid"
  xdotool windowfocus --sync "$ocr" key alt+F4
  echo "run: screenshots in $shots"
elif [ -n "${SESSION_XVFB_PID:-}" ]; then
  shots="$build/screenshots/$job"
  rm -rf "$shots"
  mkdir -p "$shots"
  echo "run: headless; running $(basename "$program") for up to $seconds s and saving each window it shows"
  wine "$build/win32/tools/windowwatch/window_watch.exe" "$(winepath -w "$shots")" "$seconds" \
    "$(winepath -w "$program")" </dev/null 2>/dev/null | tr -d '\r'
  echo "run: screenshots in $shots"
else
  cd "$(dirname "$program")"
  wine "$program"
fi
