#!/usr/bin/env bash
# Runs the generators built in BIN_DIR and writes every generated data file
# into OUTPUT_DIR: the overlay cards and the small picture, the skybox, the
# music (rendered to WAV, then encoded to MP3 with lame) and the sync tracks
# (the track sheet compiled by the track tool).
#
# Usage: content/generate.sh BIN_DIR OUTPUT_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BIN_DIR OUTPUT_DIR" >&2
  exit 2
fi
bin=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/picture-generator" "$work"
"$bin/skybox-generator" "$work/skyboxlol.jpg"
"$bin/music-generator" "$work/Drennik.wav"
# Constant 192 kbit/s and no tags: the same WAV always gives the same bytes.
lame --quiet --cbr -b 192 -q 2 "$work/Drennik.wav" "$work/Drennik.mp3"
mkdir "$work/tracks"
"$bin/track" compile "$(dirname "$0")/tracks/production.sheet" "$work/tracks" > /dev/null

mkdir -p "$out"
for file in Drennik1.png Drennik2.png geisha1.png geisha2.png geisha3.png g.jpg skyboxlol.jpg Drennik.mp3; do
  cp "$work/$file" "$out/$file"
done
cp "$work"/tracks/_*.track "$out/"
