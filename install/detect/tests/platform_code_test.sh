#!/usr/bin/env bash
# The platform code under the Windows versions that matter, each set for the probe program alone
# (Wine's per-program version setting), in the 64-bit test prefix and in a 32-bit prefix of its own.
set -euo pipefail
probe=$1
prefix32=$2
work=$(mktemp -d)
trap 'WINEPREFIX=$prefix32 wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

status=0
check() { # prefix arch version expected; version "default" is the prefix's own (Windows 7)
  local prefix=$1 arch=$2 version=$3 expected=$4
  local name="platform-probe-$version-$arch.exe"
  cp "$probe" "$work/$name"
  # Wine's explicit "win7" program setting reports a server product; its default is the workstation.
  if [ "$version" != default ]; then
    WINEPREFIX=$prefix wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$name" /v Version /d "$version" /f \
      </dev/null >/dev/null 2>&1
  fi
  local got
  got=$(cd "$work" && WINEPREFIX=$prefix wine "./$name" </dev/null 2>/dev/null | tr -d '\r')
  if [ "$got" = "$expected" ]; then
    echo "ok: $version on $arch: $got"
  else
    echo "FAIL: $version on $arch: expected $expected, got '$got'"
    status=1
  fi
}

check "$WINEPREFIX" win64 default 20006
check "$WINEPREFIX" win64 win10 0

# A 32-bit system needs a prefix of its own, kept in the build folder between runs.
if [ ! -f "$prefix32/system.reg" ]; then
  WINEARCH=win32 WINEPREFIX=$prefix32 wineboot -i </dev/null >/dev/null 2>&1
  WINEPREFIX=$prefix32 wineserver -w
fi
WINEPREFIX=$prefix32 wineserver -p
WINEPREFIX=$prefix32 wine cmd /c exit </dev/null >/dev/null 2>&1
check "$prefix32" win32 winxp 10005
check "$prefix32" win32 default 10012
exit $status
