#!/usr/bin/env bash
# Configures and builds both configurations into BUILD (default: build):
#   BUILD/native  platform-free code and its tests, clang with ASan and UBSan
#   BUILD/win32   the Windows programs and libraries, mingw-w64 i686
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

# Configured every time: folders that gained a CMakeLists.txt are picked up without a clean build.
configure() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
}

configure "$build/native" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
configure "$build/win32" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake"

cmake --build "$build/native"
cmake --build "$build/win32"
