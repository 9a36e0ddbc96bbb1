#!/usr/bin/env bash
# Configures and builds into DIR (default build/); extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" "$@" > /dev/null
cmake --build "$dir" -j"$(nproc)"
