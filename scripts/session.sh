# Sourced by test.sh and run.sh: a private X display, a Wine prefix under the build folder and one
# persistent wineserver, all torn down again when the calling script ends.

session_cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "${SESSION_XVFB_PID:-}" ]; then
    kill "$SESSION_XVFB_PID" 2>/dev/null || true
    wait "$SESSION_XVFB_PID" 2>/dev/null || true
    SESSION_XVFB_PID=
  fi
}

# session_start_display: starts Xvfb on a display number it picks itself and exports DISPLAY; its
# screen is SESSION_SCREEN (default 1280x1024x24).
session_start_display() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${SESSION_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  SESSION_XVFB_PID=$!
  local number
  read -r -t 20 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "${number:-}" ]; then
    echo "session: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

# session_start_wine PREFIX: creates the prefix once, then keeps one wineserver for the session.
session_start_wine() {
  export WINEPREFIX="$1"
  export WINEDEBUG="${WINEDEBUG:--all}"
  # No Mono or Gecko downloads (there is no network) and no desktop menu entries.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "session: creating Wine prefix $WINEPREFIX" >&2
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  session_start_server
  session_fonts
  # Without a window manager (the private Xvfb) Wine waits 2 s for one at every window's
  # destruction unless its windows are unmanaged; on a real desktop the window manager handles them.
  # The dialog fonts of the disc's templates are given faces with their metrics, so that every
  # screen has the size it has on Windows at 96 DPI, the size its pictures were drawn for:
  # "Microsoft Sans Serif" is the TrueType twin of Wine's "MS Sans Serif", and IPAGothic has the
  # half-width Latin letters and height of "MS UI Gothic" at 9 points. On a Japanese system (where
  # Wine's own "System" font is left out, see session_fonts) the "System" font of the completion
  # screen's template is IPAPGothic, which has the Japanese System font's character width (a dialog
  # unit of 8 pixels across) and its kanji; a Western system keeps Wine's System font.
  local managed=Y
  [ -n "${SESSION_XVFB_PID:-}" ] && managed=N
  local settings
  settings=$(mktemp --suffix=.reg)
  cat >"$settings" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="$managed"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"Microsoft Sans Serif"="MS Sans Serif"
"MS UI Gothic"="IPAGothic"
"System"="IPAPGothic"
REG
  wine reg import "Z:$settings" </dev/null >/dev/null 2>&1
  rm -f "$settings"
}

# session_start_server: the session's one wineserver.
session_start_server() {
  wineserver -p
  # The first Wine process starts the prefix's services, which keep its output handles open for as
  # long as the wineserver lives: start them here, detached from every caller's pipes.
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# session_set_dpi DPI: the display scale that Wine gives every program from now on. Wine reads it
# when the wineserver starts, so the session's wineserver (and every program of it) starts again.
session_set_dpi() {
  local key
  for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  done
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  session_start_server
}

# session_fonts: Wine's own fonts (Tahoma for "MS Shell Dlg", "MS Sans Serif", "System", ...),
# which this Wine finds only in the prefix's Fonts folder. All but its Japanese "System" bitmap font,
# which has no kanji: without it "System" on a Japanese system goes to the substitution that
# session_start_wine sets.
# Above 96 DPI Wine registers the 120-DPI files of "MS Sans Serif" (sseriff*.fon, ssef*.fon), as
# Windows does for its raster fonts; their smallest face is the 96-DPI 10-point one. "MS Sans Serif"
# stands in for the TrueType "Microsoft Sans Serif", which has every pixel size at every scale, so
# each 120-DPI file name holds its 96-DPI twin: a program that asks for the 100 % height gets it.
session_fonts() {
  local folder="$WINEPREFIX/drive_c/windows/Fonts" font name
  mkdir -p "$folder"
  for font in /usr/share/wine/fonts/*; do
    name=${font##*/}
    case $name in
    jvgasys.fon) continue ;;
    sseriff*.fon) font=${font%/*}/sserife${name#sseriff} ;;
    ssef*.fon) font=${font%/*}/ssee${name#ssef} ;;
    esac
    [ "$(readlink "$folder/$name")" = "$font" ] || ln -sfn "$font" "$folder/$name"
  done
  rm -f "$folder/jvgasys.fon"
}

# session_start PREFIX [shared-display]: with shared-display and DISPLAY set, the windows go to the
# user's display; otherwise to a private Xvfb.
session_start() {
  trap session_cleanup EXIT
  trap 'session_cleanup; exit 130' INT
  trap 'session_cleanup; exit 143' TERM
  if [ "${2:-}" != shared-display ] || [ -z "${DISPLAY:-}" ]; then
    session_start_display
  fi
  session_start_wine "$1"
}
