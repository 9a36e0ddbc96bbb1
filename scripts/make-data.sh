#!/usr/bin/env bash
# Builds the content generators and the track tool and regenerates the
# generated files of Data/ (pictures, skybox, music, sync tracks) from content/, those of the
# example production (examples/hi-dad/Data), and the Windows executable's icon,
# production/windows/demo.ico. The same sources always give the same bytes; the checksums
# printed at the end show it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j"$(nproc)" --target picture-generator icon-generator skybox-generator music-generator track
content/generate.sh build/bin Data
content/generate-hi-dad.sh build/bin examples/hi-dad/Data
build/bin/icon-generator production/windows/demo.ico
sha256sum production/windows/demo.ico
cd Data
sha256sum Drennik1.png Drennik2.png geisha1.png geisha2.png geisha3.png g.jpg skyboxlol.jpg Drennik.mp3 _*.track tracks.written
cd ../examples/hi-dad/Data
sha256sum Song.mp3 emblem.jpg sky.jpg Blit.vert Blit.frag Blur.frag Mix.frag production.settings _*.track tracks.written
