#!/usr/bin/env bash
# Measures the production on this machine and prints the figures as one
# table. This machine's speed follows its host, so the frame cost leads as a
# ratio taken within one run: the production against its floor, the same
# executable and pipeline with a trivial scene and screen post-process,
# played in turns, PAIRS times (default 5). Then the absolute times (this
# machine's), a per-pass breakdown of both, start-up, the engine's own CPU
# time per frame, the music clock's quality and peak memory. Also draws the
# frame time over the timeline into BUILD_DIR/frame-times.png. Takes about
# ten minutes; run it on a quiet machine. Uses the executables of BUILD_DIR
# and the Data/ of this tree. The table goes to stdout; what the programs
# write on stderr is passed on, and a step that fails stops the script with
# its name, its exit status and its errors.
#
# Usage: bench/figures.sh [BUILD_DIR]   (default: build; PAIRS=N for more pairs)
set -eEuo pipefail
trap 'echo "figures.sh: line $LINENO: \"$BASH_COMMAND\" failed with exit status $?" >&2' ERR
cd "$(dirname "$0")/.."
root=$(pwd)
build="${1:-build}"
bin="$root/$build/bin"
pairs="${PAIRS:-5}"
plot="$build/frame-times.png"
xvfb=("$root/scripts/on-virtual-display.sh")
export DEMO_NO_DIALOG=1 SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one step of the measurement: step WHAT COMMAND [ARGUMENTS...]. The
# command's stderr is kept and passed on once it ends; if it fails, the
# script stops and says which step failed, how, and what it wrote there.
step() {
  local what=$1 status=0
  shift
  "$@" 2> "$work/step.err" || status=$?
  if ((status != 0)); then
    local how="exit status $status"
    ((status > 128)) && how+=" (signal $(kill -l $((status - 128)) 2> /dev/null || echo $((status - 128))))"
    echo "figures.sh: $what failed: $how" >&2
    if [[ -s $work/step.err ]]; then
      echo "figures.sh: its errors:" >&2
      cat "$work/step.err" >&2
    else
      echo "figures.sh: it wrote no errors" >&2
    fi
    exit 1
  fi
  cat "$work/step.err" >&2
}

# The value after "KEY:" in a file of "key: value" lines.
field() { sed -n "s/^$2: *//p" "$1" | head -n 1; }

# A benchmark's CPU time per iteration in microseconds, from console output.
cpu_us() {
  awk -v name="$2" '$1 == name {
    scale = ($5 == "ns") ? 0.001 : ($5 == "us") ? 1 : ($5 == "ms") ? 1000 : 1000000
    printf "%.2f", $4 * scale }' "$1"
}

# The median of numbers, one a line on stdin.
median_of() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The floor: this tree's Data/, with a scene that only colours each pixel by
# its place and a post-process that only copies its texel.
make_floor() {
  mkdir -p "$work/floor/Data"
  ln -s "$root"/Data/* "$work/floor/Data/"
  rm "$work/floor/Data/Sobrel.frag" "$work/floor/Data/VeskProc.frag"
  cat > "$work/floor/Data/Sobrel.frag" <<'GLSL'
#version 130
void main() { gl_FragColor = vec4(gl_FragCoord.xy / vec2(960.0, 540.0), 0.5, 1.0); }
GLSL
  cat > "$work/floor/Data/VeskProc.frag" <<'GLSL'
#version 130
uniform sampler2D Tex;
void main() { gl_FragColor = vec4(texelFetch(Tex, ivec2(gl_FragCoord.xy), 0).rgb, 1.0); }
GLSL
}

# Plays demo's loop in FOLDER: playback NAME FOLDER [ARGUMENTS...] writes $work/NAME.txt.
playback() {
  local name=$1 folder=$2
  shift 2
  cd "$folder"
  step "playback_frames $* ($name)" "${xvfb[@]}" "$bin/playback_frames" "$@" > "$work/$name.txt"
  cd "$root"
}

echo "Measuring, about ten minutes..." >&2
make_floor

# The music clock, on 12 s of noise encoded with lame, played on the silent
# output. The noise goes to lame as a WAV file: lame warns of raw input.
head -c $((44100 * 4 * 12)) /dev/urandom > "$work/noise.raw"
step "ffmpeg, wrapping the noise" \
  ffmpeg -loglevel error -f s16le -ar 44100 -ac 2 -i "$work/noise.raw" "$work/noise.wav"
step "lame, encoding the noise" lame --quiet "$work/noise.wav" "$work/noise.mp3"
step clock_quality "$bin/clock_quality" "$work/noise.mp3" > "$work/clock.txt"

# The engine's own work per frame. Its stderr holds the benchmark's context
# (the machine, its caches and load) before anything else.
step frame_bench "${xvfb[@]}" "$bin/frame_bench" > "$work/frame.txt"

# The production and its floor as they play, in turns: demo's loop over the
# whole timeline, each frame timed from its start to the end of its buffer swap.
for pair in $(seq "$pairs"); do
  playback "production-$pair" "$root" --frames "$work/production-$pair.frames"
  playback "floor-$pair" "$work/floor" --frames "$work/floor-$pair.frames"
done
# Each shader pass on its own, with the renderer finished between passes.
playback production-passes "$root" --passes
playback floor-passes "$work/floor" --passes

# Every frame of the timeline at 10 frames a second, rendered by the capture
# tool, which starts the production as demo does, in a window; its render
# time also holds the read-back of each frame.
step "capture --fps 10" "${xvfb[@]}" "$bin/capture" --fps 10 --png-dir "$work/frames" > "$work/capture.txt"

# A whole run of the production itself, for its peak memory.
step demo "${xvfb[@]}" /usr/bin/time -f "%M" -o "$work/memory.txt" "$bin/demo"
peak_kib=$(tail -n 1 "$work/memory.txt")

median() { sed 's/^median \([0-9.]*\) ms.*/\1/' <<< "$1"; }
p95() { sed 's/.*95th percentile \([0-9.]*\) ms.*/\1/' <<< "$1"; }
render=$(field "$work/capture.txt" "frame render time")
startup=$(field "$work/capture.txt" "start-up" | sed 's/ (.*//')
frames=$(field "$work/capture.txt" "frames")
clock() { field "$work/clock.txt" "$1" | sed 's/ *(.*//'; }

# One line a pair: ratio, then median and 95th percentile of the production and of the floor.
for pair in $(seq "$pairs"); do
  production=$(field "$work/production-$pair.txt" "frame time")
  floor=$(field "$work/floor-$pair.txt" "frame time")
  echo "$pair $(median "$production") $(p95 "$production") $(median "$floor") $(p95 "$floor")"
done | awk '{ printf "%.3f %s %s %s %s %s\n", $2 / $4, $2, $3, $4, $5, $1 }' > "$work/pairs.txt"
column_median() { awk -v c="$1" '{ print $c }' "$work/pairs.txt" | median_of; }
ratio=$(column_median 1)
# The pair whose ratio is the median (or nearest it) is the one drawn.
drawn=$(awk -v r="$ratio" '{ d = $1 - r; if (d < 0) d = -d; print d, $6 }' "$work/pairs.txt" | sort -g | head -n 1 | cut -d ' ' -f 2)

# Frame time over the timeline, the music's sections marked (content/README.md, "Sections").
step "gnuplot, drawing $plot" gnuplot <<GNUPLOT
set terminal pngcairo size 1280,540 font "DejaVu Sans,11"
set output "$plot"
set title "Frame time as it plays, pair $drawn of $pairs: production / floor = $(awk -v p="$drawn" '$6 == p { print $1 }' "$work/pairs.txt")"
set xlabel "music time (s)"
set ylabel "frame time (ms)"
set xrange [0:33]
set yrange [0:*]
set grid ytics
set key outside bottom center horizontal
sections = "0 6.857 13.714 20.571 27.429 32.571"
names = "intro build drop crash breakdown final"
do for [i = 2:words(sections)] { set arrow from word(sections, i), graph 0 to word(sections, i), graph 1 nohead dt 2 lc rgb "#888888" }
do for [i = 1:words(sections)] { set label word(names, i) at word(sections, i) + 0.2, graph 0.96 tc rgb "#555555" }
plot "$work/production-$drawn.frames" using 1:2 with lines lw 1.5 lc rgb "#c0392b" title "production", \
     "$work/floor-$drawn.frames" using 1:2 with lines lw 1.5 lc rgb "#2471a3" title "floor (trivial scene and post-process)"
GNUPLOT

# The per-pass lines of a --passes run as table rows.
pass_rows() {
  sed -n -e 's/^pass [0-9]* \(.*\): median \([0-9.]*\) ms, in \([0-9]*\) % of the frames$/| - \1 (\3 % of the frames) | \2 ms |/p' \
    -e 's/^\(outside the passes.*\): median \([0-9.]*\) ms$/| - \1 | \2 ms |/p' "$work/$1.txt"
}

echo "Machine: $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores," \
  "Debian $(cat /etc/debian_version 2>/dev/null || echo '?'), load average $(cut -d ' ' -f 1-3 /proc/loadavg)"
echo "Renderer: $(field "$work/capture.txt" "renderer")"
echo
echo "| Figure | Value |"
echo "|---|---|"
echo "| Start-up, process start to music start | $startup |"
echo "| Frame cost: production / floor, median of $pairs pairs played in turns | $ratio |"
echo "| Frame time as it plays, production, median / 95th percentile | $(column_median 2) / $(column_median 3) ms |"
echo "| Frame time as it plays, floor, median / 95th percentile | $(column_median 4) / $(column_median 5) ms |"
echo "| Production's 95th percentile / its median | $(awk '{ printf "%.2f\n", $3 / $2 }' "$work/pairs.txt" | median_of) |"
echo "| Passes of a production frame, each finished before the next, median: | |"
pass_rows production-passes
echo "| Passes of a floor frame, median: | |"
pass_rows floor-passes
echo "| Capture, render and read-back of a frame, median ($frames frames) | $(median "$render") ms |"
echo "| Capture, render and read-back of a frame, 95th percentile | $(p95 "$render") ms |"
counter() { grep -o "$1=[0-9]*" "$work/frame.txt" | head -n 1 | cut -d = -f 2; }
echo "| Engine CPU time per frame: $(counter tracks) track reads, camera, $(counter uniforms) uniform sets | $(cpu_us "$work/frame.txt" EngineWorkOfOneFrame) µs |"
echo "| - the $(counter tracks) track reads of a frame | $(cpu_us "$work/frame.txt" FrameOfTrackReads) µs |"
echo "| - the camera build, its 7 track reads included | $(cpu_us "$work/frame.txt" CameraBuild) µs |"
echo "| - the $(counter uniforms) uniform look-ups and sets | $(cpu_us "$work/frame.txt" UniformLookups) µs |"
echo "| Music clock, steps backwards in 10 s | $(clock "backward steps") |"
echo "| Music clock, largest step between reads at most 1.5 ms apart | $(clock "largest step, reads <= 1.5 ms apart") |"
echo "| Music clock, drift against the wall clock over 10 s | $(clock "drift against wall clock") |"
echo "| Peak memory, a whole run of demo | $((peak_kib / 1024)) MiB |"
echo
echo "Pairs (ratio, production median and 95th percentile, floor median and 95th percentile, ms):"
awk '{ printf "  %s: %s  %s %s  %s %s\n", $6, $1, $2, $3, $4, $5 }' "$work/pairs.txt"
echo "Frame time over the timeline: $plot"
