#!/usr/bin/env bash
# Measures the production on this machine and prints the figures as one
# table: start-up, frame time over the timeline at 1280 x 720 on this
# machine's OpenGL renderer, the engine's own CPU time per frame, the music
# clock's quality and peak memory. Takes a few minutes; run it on a quiet
# machine. Uses the executables of BUILD_DIR and the Data/ of this tree.
#
# Usage: bench/figures.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
export DEMO_NO_DIALOG=1 SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The value after "KEY:" in a file of "key: value" lines.
field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }

# A benchmark's CPU time per iteration in microseconds, from console output.
cpu_us() {
  awk -v name="$2" '$1 == name {
    scale = ($5 == "ns") ? 0.001 : ($5 == "us") ? 1 : ($5 == "ms") ? 1000 : 1000000
    printf "%.2f", $4 * scale }' "$1"
}

echo "Measuring, a few minutes..." >&2

# The music clock, on 12 s of noise encoded with lame, played on the silent output.
head -c $((44100 * 4 * 12)) /dev/urandom > "$work/noise.raw"
lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m s "$work/noise.raw" "$work/noise.mp3" 2>/dev/null
SDL_AUDIODRIVER=dummy "$bin/clock_quality" "$work/noise.mp3" > "$work/clock.txt"

# The engine's own work per frame.
"$bin/sync_bench" --benchmark_filter=FrameOfTrackReads > "$work/sync.txt" 2>/dev/null
"${xvfb[@]}" "$bin/frame_bench" > "$work/frame.txt" 2>/dev/null

# The production as it plays: demo's loop over the whole timeline, each
# frame timed from its start to the end of its buffer swap.
"${xvfb[@]}" "$bin/playback_frames" > "$work/playback.txt"

# Every frame of the timeline at 10 frames a second, rendered by the capture
# tool, which starts the production as demo does, in a window; its render
# time also holds the read-back of each frame.
"${xvfb[@]}" "$bin/capture" --fps 10 --png-dir "$work/frames" > "$work/capture.txt"

# A whole run of the production itself, for its peak memory.
"${xvfb[@]}" /usr/bin/time -f "%M" -o "$work/memory.txt" "$bin/demo"
peak_kib=$(tail -n 1 "$work/memory.txt")

median() { sed 's/^median \([0-9.]*\) ms.*/\1/' <<< "$1"; }
p95() { sed 's/.*95th percentile \([0-9.]*\) ms.*/\1/' <<< "$1"; }
playing=$(field "$work/playback.txt" "frame time")
render=$(field "$work/capture.txt" "frame render time")
startup=$(field "$work/capture.txt" "start-up" | sed 's/ (.*//')
frames=$(field "$work/capture.txt" "frames")
clock() { field "$work/clock.txt" "$1" | sed 's/ *(.*//'; }

echo "Machine: $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores," \
  "Debian $(cat /etc/debian_version 2>/dev/null || echo '?'), load average $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "Renderer: $(field "$work/capture.txt" "renderer")"
echo
echo "| Figure | Value |"
echo "|---|---|"
echo "| Start-up, process start to music start | $startup |"
echo "| Frame time at 1280 x 720 as it plays, median ($(field "$work/playback.txt" "frames") frames) | $(median "$playing") ms |"
echo "| Frame time at 1280 x 720 as it plays, 95th percentile | $(p95 "$playing") ms |"
echo "| Capture, render and read-back of a frame, median ($frames frames) | $(median "$render") ms |"
echo "| Capture, render and read-back of a frame, 95th percentile | $(p95 "$render") ms |"
echo "| Engine CPU time per frame: 28 track reads, camera, 41 uniform sets | $(cpu_us "$work/frame.txt" EngineWorkOfOneFrame) µs |"
echo "| - the 28 track reads of a frame | $(cpu_us "$work/sync.txt" FrameOfTrackReads) µs |"
echo "| - the camera build, its 7 track reads included | $(cpu_us "$work/frame.txt" CameraBuild) µs |"
echo "| - the 41 uniform look-ups and sets | $(cpu_us "$work/frame.txt" UniformLookups) µs |"
echo "| Music clock, steps backwards in 10 s | $(clock "backward steps") |"
echo "| Music clock, largest step between reads at most 1.5 ms apart | $(clock "largest step, reads <= 1.5 ms apart") |"
echo "| Music clock, drift against the wall clock over 10 s | $(clock "drift against wall clock") |"
echo "| Peak memory, a whole run of demo | $((peak_kib / 1024)) MiB |"
