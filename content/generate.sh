#!/usr/bin/env bash
# Runs the generators built in BIN_DIR and writes every generated data file
# into OUTPUT_DIR: the overlay cards and the small picture, the skybox, the
# music (rendered to WAV, then encoded to MP3 with lame) and the sync tracks
# (the track sheet compiled by the track tool, with the list of the files it
# wrote, tracks.written). A file in content/overrides/ replaces the
# generated file of its name.
#
# Usage: content/generate.sh BIN_DIR OUTPUT_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BIN_DIR OUTPUT_DIR" >&2
  exit 2
fi
bin=$1
out=$2
content=$(dirname "$0")
generated=(Drennik1.png Drennik2.png geisha1.png geisha2.png geisha3.png g.jpg skyboxlol.jpg Drennik.mp3)

# A maker's own version of a generated file, put in content/overrides/, is
# written in place of what the generator makes. Tracks come from the sheet
# and shaders are edited in Data/ itself, so only these files can be replaced.
shopt -s nullglob
for override in "$content"/overrides/*; do
  name=$(basename "$override")
  known=no
  for file in "${generated[@]}"; do [[ $name == "$file" ]] && known=yes; done
  if [[ $known == no ]]; then
    echo "$override: not a generated file; content/overrides/ can hold only ${generated[*]}" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/picture-generator" "$work"
"$bin/skybox-generator" "$work/skyboxlol.jpg"
"$bin/music-generator" "$work/Drennik.wav"
# Constant 192 kbit/s and no tags: the same WAV always gives the same bytes.
lame --quiet --cbr -b 192 -q 2 "$work/Drennik.wav" "$work/Drennik.mp3"
for override in "$content"/overrides/*; do cp "$override" "$work/"; done

mkdir -p "$out"
for file in "${generated[@]}"; do
  cp "$work/$file" "$out/$file"
done
# Straight into the output folder: the tool also removes the files it wrote
# there for tracks the sheet no longer has, and lists those it wrote in
# tracks.written.
"$bin/track" compile "$content/tracks/production.sheet" "$out" > /dev/null
