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
#   ./run.sh preview [--dpi LIST] [DISC]
#                                 every screen of every model and language of the disc (default: the
#                                 sample disc) as screenshots and one contact sheet, on a private display,
#                                 at each display scale of LIST (default 96, for example 96,120,144,192);
#                                 prints what it found on the screens (texts cut off, characters the
#                                 font cannot draw, controls over one another) and then exits with 1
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

if [ "$job" = preview ]; then
  . "$root/tools/screentour/preview.sh"
  dpis=96
  if [ "${2:-}" = --dpi ]; then
    dpis=${3:-}
    set -- "$1" "${@:4}"
  fi
  dpis=$(preview_dpis "$dpis") || exit 2
  [ -n "$dpis" ] || { echo "run: --dpi needs a list of scales, for example 96,144" >&2; exit 2; }
  disc=$(realpath "${2:-$disc}")
  if [ ! -f "$disc/install.exe" ] || [ ! -f "$disc/Model.ini" ]; then
    echo "run: $disc has no install.exe and Model.ini at its root" >&2
    exit 2
  fi
  out="$build/preview"
  rm -rf "$out"
  mkdir -p "$out"
  started=$(date +%s%N)
  # The private display is a 1280x1024 desktop at the largest scale (2560x2048 at 192 DPI), as a
  # monitor set to that scale would be: a screen runs off it only where it is too large for that.
  largest=$(printf '%s\n' $dpis | sort -n | tail -n 1)
  export SESSION_SCREEN="$((1280 * largest / 96))x$((1024 * largest / 96))x24"
  . "$root/scripts/session.sh"
  session_start "$build/wineprefix-preview"
  tour="$build/win32/tools/screentour/screen_tour.exe"
  # shellcheck disable=SC2086 # one scale a word
  preview_tour "$tour" "$disc" "$out" $dpis
  winout=$(winepath -w "$out")
  found=0
  findings=$(wine "$tour" sheet "$winout" "Screens of $disc" </dev/null 2>/dev/null | tr -d '\r') || found=1
  elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
  shots=$(find "$out" -name '*.png' | wc -l)
  printf 'preview: %s screenshots of %s\npreview: contact sheet %s/index.html\npreview: took %d.%01d s\n' \
    "$shots" "$disc" "$out" $((elapsed / 1000)) $((elapsed % 1000 / 100))
  if [ "$found" != 0 ]; then
    echo "preview: found on the screens:"
    printf '%s\n' "$findings" | sed 's/^/preview:   /'
    echo "preview: $(printf '%s\n' "$findings" | grep -c .) findings"
  else
    echo "preview: nothing found on the screens"
  fi
  exit "$found"
fi

case "$job" in
  install | install-no-scanner) program="$disc/install.exe" ;;
  td32) program="$build/win32/td32.exe" ;;
  *) echo "run: unknown job '$job' (jobs: install, install-no-scanner, td32, preview)" >&2; exit 2 ;;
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
  # A Wine desktop named "shell" has a taskbar, so the tray icon can be seen. The sample places the
  # panel at 100,100 of it.
  wine explorer /desktop=shell,1024x600 "$(winepath -w "$program")" </dev/null >/dev/null 2>&1 &
  wine "$win32/scanner-sim.exe" wait 20 30000 </dev/null >/dev/null
  sleep 2
  import -window root -crop 260x125+90+90 "$shots/1-panel.png"
  # The context menu of the first button, opened with the real pointer.
  xdotool mousemove 140 160 click 3
  sleep 1
  import -window root -crop 420x260+90+90 "$shots/2-context-menu.png"
  xdotool key Escape
  # Closing the panel sends it to the tray.
  xdotool mousemove 200 110 click 1
  sleep 0.5
  xdotool key alt+F4
  sleep 1
  import -window root -crop 1024x600+0+0 "$shots/3-tray.png"
  # Scanner buttons pressed on the simulated scanner start their programs: their command lines
  # are seen in the process list (td32 and the simulator apart).
  windows_folder=$(winepath -w "$win32")
  started_programs() {
    local line
    for cmdline in /proc/[0-9]*/cmdline; do
      line=$({ tr '\0' ' ' <"$cmdline" | sed 's/ *$//'; } 2>/dev/null) || continue
      case "$line" in "$windows_folder"*) ;; *) continue ;; esac
      case "$line" in *td32.exe* | *scanner-sim.exe*) continue ;; esac
      echo "$line"
    done
  }
  press_button() { # BUTTON MILLISECONDS SCREENSHOT
    echo "run: pressing scanner button $1: wine $win32/scanner-sim.exe press $1 $2"
    wine "$win32/scanner-sim.exe" press "$1" "$2" </dev/null
    local started="" tries=0
    while [ -z "$started" ] && [ $tries -lt 50 ]; do
      sleep 0.2
      started=$(started_programs)
      tries=$((tries + 1))
    done
    echo "run: button $1 started: ${started:-nothing}"
    sleep 1
    import -window root -crop 1024x600+0+0 "$shots/$3"
  }
  press_button 5 400 4-button-5-started.png
  # The started program is in front; its end lets the button manager take the next press.
  xdotool key alt+F4
  sleep 1
  press_button 4 400 5-button-4-started-ocr.png
  # OCR.EXE's focused button lets the button manager go on while it keeps running.
  xdotool key space
  sleep 1
  sleep "$seconds"
  wine "$program" /Q </dev/null
  sleep 2
  xdotool key alt+F4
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
