#!/usr/bin/env bash
# Installs what is missing and cross-compiles the Windows build with
# MinGW-w64 into build-windows/: bin/demo.exe and bin/track.exe, statically
# linked, and the programs of the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build-windows -j"$(nproc)"
