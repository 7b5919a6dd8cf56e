#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: when everything is
# present it only asks dpkg once and returns.
set -euo pipefail

packages=(
  cmake ninja-build clang libclang-rt-14-dev googletest clang-format
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine64 wine32:i386
  xvfb xdotool imagemagick xorriso fonts-ipafont-gothic fonts-wine
  nsis wixl msitools osslsigncode openssl
)

missing=()
have_i386=0
dpkg --print-foreign-architectures | grep -qx i386 && have_i386=1
if [ "$have_i386" = 1 ]; then
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
  done
fi

if [ "$have_i386" = 1 ] && [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "setup: missing packages (${missing[*]:-i386 architecture}); run as root to install them" >&2
  exit 1
fi

echo "setup: installing build and test packages" >&2
export DEBIAN_FRONTEND=noninteractive
[ "$have_i386" = 1 ] || dpkg --add-architecture i386
apt-get update -q </dev/null >&2
apt-get install -y -q --no-install-recommends "${packages[@]}" </dev/null >&2
