# Sourced by run.sh and the preview's scale test, in a session of scripts/session.sh:
#   preview_tour TOUR DISC OUT DPI...   every screen of the disc (folder) into OUT, each language under
#                                       its locale, at each display scale in a wineserver started at it

# preview_dpis LIST: the scales of a comma-separated list such as 96,120,144,192, one a line; a
# scale that is not a number from 48 to 480 is refused.
preview_dpis() {
  local dpi
  for dpi in ${1//,/ }; do
    if ! [[ $dpi =~ ^[0-9]+$ ]] || [ "$dpi" -lt 48 ] || [ "$dpi" -gt 480 ]; then
      echo "preview: '$dpi' is not a display scale in DPI (48 to 480)" >&2
      return 2
    fi
    echo "$dpi"
  done
}

preview_tour() {
  local tour=$1 disc=$2 out=$3 dpi code locale
  shift 3
  local windisc winout
  windisc=$(winepath -w "$disc")
  winout=$(winepath -w "$out")
  for dpi in "$@"; do
    session_set_dpi "$dpi"
    # One run per language, under its locale: the installer takes the user language and code page
    # from it, as on a Windows in that language.
    while read -r code locale; do
      LC_ALL=${locale:-C.UTF-8} wine "$tour" tour "$windisc" "$winout" "$code" </dev/null 2>/dev/null |
        tr -d '\r' || true
    done < <(wine "$tour" languages "$windisc" </dev/null 2>/dev/null | tr -d '\r')
  done
}
