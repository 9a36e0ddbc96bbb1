#!/usr/bin/env bash
# Prints the clock-quality figures and the track benchmarks.
# Usage: bench/figures.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"

# 12 s of noise, encoded with lame, as the music for the clock measurement.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c $((44100 * 4 * 12)) /dev/urandom > "$work/noise.raw"
lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m s "$work/noise.raw" "$work/noise.mp3" 2>/dev/null

echo "== clock quality: 10 s on the silent output, a read about every millisecond =="
"$bin/clock_quality" "$work/noise.mp3"
echo
echo "== track benchmarks =="
"$bin/sync_bench"
