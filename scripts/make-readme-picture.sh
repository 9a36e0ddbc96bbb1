#!/usr/bin/env bash
# Renders the picture at the top of README.md: six frames across the
# timeline, made by the capture tool and tiled 3 x 2 at a quarter of their
# size. scripts/refresh-references.sh runs it too, so it follows every
# change to the content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j"$(nproc)" --target capture

times=(3 9.5 16.5 21.6 27.8 30)
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
for index in "${!times[@]}"; do
  env -u DISPLAY DEMO_NO_DIALOG=1 build/bin/capture --at "${times[$index]}" --png "$frames/$index.png" > /dev/null
done
mkdir -p docs
ffmpeg -loglevel error -y -i "$frames/%d.png" -vf "scale=320:180:flags=area,tile=3x2:padding=4:color=black" \
  -frames:v 1 -q:v 3 docs/timeline.jpg
echo docs/timeline.jpg
