#!/usr/bin/env bash
# Installs what is missing, builds, and plays the production from the
# folder that holds Data/. Without a display (over SSH, in a container) it
# renders the whole production with its music to a video instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/bin/demo
fi

video=hi-mom.mp4
echo "No display here: rendering the whole production with its music to $video instead."
scripts/on-virtual-display.sh build/bin/capture --fps 30 --video "$video"
echo "The video is $PWD/$video; watch it with any video player, for example: ffplay $video"
