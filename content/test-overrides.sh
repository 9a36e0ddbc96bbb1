#!/usr/bin/env bash
# Checks that a file in content/overrides/ takes the place of the generated
# one in what generate.sh writes, that check-data.sh accepts it there and
# refuses it changed, and that only generated files can be overridden. Runs
# copies of generate.sh and check-data.sh beside a sheet and overrides of its
# own, with stand-ins for the generators and lame that write small known
# files, and the real track tool from BIN_DIR.
#
# Usage: content/test-overrides.sh BIN_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
track=$(cd "$1" && pwd)/track
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

mkdir -p "$scratch/content/tracks" "$scratch/content/overrides" "$scratch/bin" "$scratch/Data"
cp "$here/generate.sh" "$here/check-data.sh" "$scratch/content/"
printf 'track Part\n0 0 step\n' > "$scratch/content/tracks/production.sheet"
ln -s "$track" "$scratch/bin/track"
stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" > "$scratch/bin/$1"
  chmod +x "$scratch/bin/$1"
}
stand_in picture-generator 'for f in Drennik1.png Drennik2.png geisha1.png geisha2.png geisha3.png g.jpg; do echo "made $f" > "$1/$f"; done'
stand_in skybox-generator 'echo made sky > "$1"'
stand_in music-generator 'echo made music > "$1"'
stand_in lame 'for a; do last=$a; done; echo made mp3 > "$last"'
export PATH="$scratch/bin:$PATH"

echo "drawn by hand" > "$scratch/content/overrides/geisha2.png"
"$scratch/content/generate.sh" "$scratch/bin" "$scratch/Data"
[[ $(cat "$scratch/Data/geisha2.png") == "drawn by hand" ]] || fail "the override is not in Data/"
[[ $(cat "$scratch/Data/geisha1.png") == "made geisha1.png" ]] || fail "a generated file is missing"
"$scratch/content/check-data.sh" "$scratch/bin" "$scratch/Data" || fail "the data check refuses the override"

echo "drawn again" > "$scratch/content/overrides/geisha2.png"
if "$scratch/content/check-data.sh" "$scratch/bin" "$scratch/Data" 2> "$scratch/err"; then
  fail "the data check accepts an override that is not in place"
fi
grep -qx "Data/geisha2.png differs from content/overrides/geisha2.png; run scripts/make-data.sh" "$scratch/err" ||
  fail "unexpected message: $(cat "$scratch/err")"

echo "void main() {}" > "$scratch/content/overrides/Sobrel.frag"
if "$scratch/content/generate.sh" "$scratch/bin" "$scratch/Data" 2> "$scratch/err"; then
  fail "an override of a file that is not generated was taken"
fi
grep -q "overrides/Sobrel.frag: not a generated file" "$scratch/err" || fail "unexpected message: $(cat "$scratch/err")"
[[ $(cat "$scratch/Data/geisha2.png") == "drawn by hand" ]] || fail "a refused run wrote into Data/"
echo "overrides: ok"
