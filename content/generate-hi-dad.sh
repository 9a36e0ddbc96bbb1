#!/usr/bin/env bash
# Writes every generated file of the example production's Data/
# (examples/hi-dad/Data) into OUTPUT_DIR with the generators built in
# BIN_DIR: its own music (the music generator's "hi-dad" piece, encoded by
# lame), its emblem (the picture generator's small emblem), its sky (the
# skybox generator's, with faces of 256 pixels), the glow's shaders as this
# repository's Data/ holds them, and its sheet compiled by the track tool.
# The scenes' shaders are its own, written by hand; they are copied into
# OUTPUT_DIR, where the compile looks for the files the settings name.
#
# Usage: content/generate-hi-dad.sh BIN_DIR OUTPUT_DIR
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BIN_DIR OUTPUT_DIR" >&2
  exit 2
fi
bin=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
example=$root/examples/hi-dad
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/music-generator" "$work/Song.wav" hi-dad
# Constant 192 kbit/s and no tags: the same WAV always gives the same bytes.
lame --quiet --cbr -b 192 -q 2 "$work/Song.wav" "$work/Song.mp3"
mkdir -p "$work/cards"
"$bin/picture-generator" "$work/cards"
"$bin/skybox-generator" "$work/sky.jpg" 256

mkdir -p "$out"
cp "$work/Song.mp3" "$work/sky.jpg" "$out/"
cp "$work/cards/g.jpg" "$out/emblem.jpg"
cp "$root"/Data/{Blit.vert,Blit.frag,Blur.frag,Mix.frag} "$out/"
[[ $out -ef $example/Data ]] || cp "$example"/Data/{Rings.frag,Tunnel.frag} "$out/"
"$bin/track" compile "$example/production.sheet" "$out" > /dev/null
