#!/usr/bin/env bash
# Installs what is missing and cross-compiles the Windows build with
# MinGW-w64 into build-windows/: bin/demo.exe and bin/track.exe, statically
# linked (libmpg123 among them), and the programs of the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# libmpg123 for MinGW, built once into build-windows/mpg123 and kept there.
scripts/build-mpg123.sh x86_64-w64-mingw32 build-windows
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMPG123_PREFIX="$PWD/build-windows/mpg123" > /dev/null
cmake --build build-windows -j"$(nproc)"
