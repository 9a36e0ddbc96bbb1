#!/usr/bin/env bash
# Tests the Windows build under Wine with a virtual X server: the engine's
# failures through the real Win32, the music's decode against the Linux
# build's, the music clock, and demo.exe run as a user runs it, from the
# real Data folder and from broken copies of the fixture Data folder.
# Prints PASS or FAIL per row and a summary; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} ]]; then
  exec scripts/on-virtual-display.sh "$0" "$@"
fi
scripts/build-windows.sh
scripts/build.sh build
source scripts/lib/wine-env.sh
source scripts/lib/wine-sound.sh
# One server for every row, so that the programs see each other's windows;
# the rows that hear the sound have their own (scripts/lib/wine-sound.sh).
wineserver --persistent
trap 'wineserver --kill' EXIT

root=$PWD
bin=$root/build-windows/bin
work=$(mktemp -d)
# The rows that hear the sound work beside the Wine prefix, whose files
# their prefixes link rather than copy (scripts/lib/wine-sound.sh).
heard=$(mktemp -d "$root/build-windows/heard.XXXXXX")
trap 'end_sound_devices; wineserver --kill; rm -rf "$work" "$heard"' EXIT
passed=0
failed=()

pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed+=("$1"); }

# A copy of the fixture Data folder in a folder of its own: FOLDER.
fixture() {
  mkdir -p "$work/$1"
  cp -r tests/e2e/capture-data/Data "$work/$1/"
  echo "$work/$1"
}

# Runs demo.exe (or EXE) in FOLDER in the background; its status goes to
# FOLDER/status, its stderr (Wine's) to FOLDER/stderr.
start_demo() {
  (cd "$1" && { timeout 120 wine "${2:-$bin/demo.exe}" 2> stderr && echo 0 || echo $?; } > status) &
}

# Waits for the demo started in FOLDER (process PID) and sets `status`.
wait_demo() {
  wait "$2" || true
  status=$(cat "$1/status")
}

# The fatal report FOLDER's demo (or EXE) shows in its box: the box is read,
# then dismissed, and the run must end with status 1.
expect_box() {
  local name=$1 folder=$2 expected=$3 exe=${4:-}
  start_demo "$folder" "$exe"
  local pid=$!
  local text
  text=$(wine "$bin/message_box_reader.exe" "Fatal Error" 60 2> /dev/null) || true
  wait_demo "$folder" $pid
  if [[ "$text" != $expected ]]; then
    fail "$name" "the box said: $text"
  elif [[ $status != 1 ]]; then
    fail "$name" "status $status after the box, not 1"
  else
    pass "$name"
  fi
}

# A whole run: status 0, after at least 33 s (music time, or the wall clock
# without music).
expect_whole_run() {
  local name=$1 folder=$2 pid=$3 started=$4
  wait_demo "$folder" "$pid"
  local seconds=$(($(date +%s) - started))
  if [[ $status != 0 ]]; then
    fail "$name" "status $status"
  elif ((seconds < 33)); then
    fail "$name" "ended after $seconds s"
  else
    pass "$name (${seconds} s)"
  fi
}

echo "== Windows build under Wine =="

# The engine's failures through the real Win32.
if output=$(wine "$bin/platform_checks.exe" 2> /dev/null); then
  pass "engine failures through Win32"
else
  fail "engine failures through Win32" "$output"
fi

# The music decoded by the Windows build's libmpg123 equals the Linux
# build's decode, sample for sample.
build/bin/decode_music Data/Drennik.mp3 "$work/linux.f32" > /dev/null
wine "$bin/decode_music.exe" Data/Drennik.mp3 "$work/windows.f32" > /dev/null 2>&1
if comparison=$(build/bin/compare_pcm "$work/linux.f32" "$work/windows.f32" 0); then
  pass "music decode matches Linux's ($(echo "$comparison" | tr -s ' ' | tr '\n' ';'))"
else
  fail "music decode matches Linux's" "$comparison"
fi

# The music position as a clock, on the silent output. It never steps back,
# whatever the load; its other figures depend on the machine's load and are
# printed, not checked (README, "Figures").
clock=$(wine "$bin/clock_quality.exe" Data/Drennik.mp3 2> /dev/null)
backward=$(echo "$clock" | sed -n 's/^backward steps: *\([0-9]*\).*/\1/p')
step=$(echo "$clock" | sed -n 's/^largest step, reads <= 1.5 ms apart: *\([0-9]*\).*/\1/p')
drift=$(echo "$clock" | sed -n 's/^drift against wall clock: *\([-+0-9.]*\).*/\1/p')
if [[ $backward == 0 ]]; then
  pass "music clock never steps back (largest step $step ms, drift $drift ms over 10 s)"
else
  fail "music clock never steps back" "$clock"
fi

# Whole runs, side by side: the real Data, the fixture without music (the
# wall clock runs the timeline), and a picture renamed as the music.
started=$(date +%s)
(cd "$root" && { timeout 120 wine "$bin/demo.exe" 2> "$work/real-stderr" && echo 0 || echo $?; } > "$work/real-status") &
real_pid=$!
no_music=$(fixture no-music)
start_demo "$no_music"
no_music_pid=$!
picture_music=$(fixture picture-music)
cp "$picture_music/Data/skyboxlol.jpg" "$picture_music/Data/Drennik.mp3"
start_demo "$picture_music"
picture_music_pid=$!
wait $real_pid || true
status=$(cat "$work/real-status")
seconds=$(($(date +%s) - started))
if [[ $status == 0 && $seconds -ge 33 ]]; then
  pass "whole run from the real Data (status 0 after ${seconds} s)"
else
  fail "whole run from the real Data" "status $status after $seconds s"
fi
expect_whole_run "whole run without music" "$no_music" $no_music_pid "$started"
expect_whole_run "whole run with a picture as the music" "$picture_music" $picture_music_pid "$started"

# Escape ends the run with status 0.
if scripts/escape-run.sh "$(fixture escape)" wine "$bin/demo.exe" 2> "$work/escape-stderr"; then
  pass "Escape ends the run with status 0"
else
  fail "Escape ends the run with status 0" "$(grep escape-run "$work/escape-stderr" || echo "status not 0")"
fi

# Fatal reports, in the box, with the Linux build's text: the rows of its
# bad-input table that go through the Windows build's own libraries (stb
# compiled in, the driver's compiler through opengl32, GLU's error text).
folder=$(fixture missing-picture)
rm "$folder/Data/g.jpg"
expect_box "missing Data/g.jpg" "$folder" $'Could not load texture "Data/g.jpg"\n\nFile: src\\\\Texture\nLine: 21'

folder=$(fixture broken-shader)
echo 'void main() { gl_FragColor = ; }' > "$folder/Data/Blur.frag"
expect_box "shader syntax error" "$folder" $'Shader compile failed:\n*error*\n\nFile: src\\\\Shader\nLine: 43'

folder=$(fixture skybox-faces-not-square)
ffmpeg -loglevel error -f lavfi -i color=c=blue:s=6x12 -frames:v 1 -y "$folder/Data/skyboxlol.jpg"
expect_box "skybox whose faces are not square" "$folder" \
  $'GL error has occurred: invalid value\n\nFile: src\\\\CubeTexture\nLine: 37'

echo "== demo.exe as a Windows user meets it =="

source scripts/lib/windows-identity.sh
check_windows_identity "$bin/demo.exe" "demo.exe"

# Started from another folder (a shortcut, a prompt elsewhere, a zip
# viewer): the working directory has no Data, the Data beside demo.exe is
# used, and the show plays to its end.
installed=$(fixture installed)
cp "$bin/demo.exe" "$installed/"
mkdir "$work/elsewhere"
started=$(date +%s)
start_demo "$work/elsewhere" "$installed/demo.exe"
expect_whole_run "started from another folder, with Data beside demo.exe" "$work/elsewhere" $! "$started"

# A standard exception at start-up, from a fault only a test program has
# (fault_at_start.exe: the production, raising as its first pass starts):
# the box with the exception's own text, then status 1.
expect_box "a standard exception at start-up" "$(fixture standard-exception)" \
  "a standard exception at start-up" "$bin/fault_at_start.exe"

# The desktop's own mode is back before the fatal report's box shows. Wine
# switches a virtual desktop's size as it would a screen's, so the program
# runs in a 1600 x 900 one on a display of that size: the show switches it
# to 1280 x 720, and the box must see 1600 x 900 again.
folder=$(fixture desktop-restored)
DISPLAY= xvfb-run -a -s "-screen 0 1600x900x24 -noreset" bash -c '
  (cd "$1" && timeout 120 wine explorer /desktop=restore,1600x900 "$2/fault_at_start.exe") &
  wine explorer /desktop=restore,1600x900 "$2/message_box_reader.exe" "Fatal Error" 60 "$1/screen" > /dev/null
  wait' _ "$folder" "$bin" 2> /dev/null || true
screen=$(tr -d '\r' 2> /dev/null < "$folder/screen" || echo "no box")
if [[ $screen == "screen 1600x900" ]]; then
  pass "the desktop's own size is back when the fatal report's box shows"
else
  fail "the desktop's own size is back when the fatal report's box shows" "$screen, not 1600x900"
fi

# The sound, heard through a real-time device under Wine. One run at a
# time, so that no other run takes the processor from its sound.

# Runs demo.exe from FOLDER (which holds Data/) on FOLDER's own sound device
# and waits for it. Sets `status`, and in seconds of the wall clock
# `sound_at` (the device first got sound), `still_at` (the device last got
# anything), `killed_at` and `ended_at` (the demo ended). With KILL_AFTER
# set, the sound server is ended that many seconds after the device first
# got sound.
heard_run() {
  local folder=$1 capture=$1/capture.wav size last_size=0 now killed=0
  sound_device "$folder"
  # One rendering thread (Mesa's llvmpipe), so that the picture leaves a
  # core to the sound: Wine's own sound threads run at normal priority.
  (cd "$folder" && { LP_NUM_THREADS=1 sound_wine "$folder" timeout 120 wine "$bin/demo.exe" 2> stderr && echo 0 || echo $?; } > status
   date +%s.%N > ended-at) &
  local pid=$!
  sound_at="" still_at="" killed_at=""
  while [[ ! -f $folder/ended-at ]]; do
    now=$(date +%s.%N)
    size=$(stat -c %s "$capture" 2> /dev/null || echo 0)
    if ((size != last_size)); then
      still_at=$now last_size=$size
      # The first bytes of the file that are not zero, past its header.
      if [[ -z $sound_at ]] && ((size > 44)) && ! cmp -s -i 44:0 -n $((size - 44)) "$capture" /dev/zero; then
        sound_at=$now
        echo "$now" > "$folder/sound-at"
      fi
    fi
    if [[ -n $sound_at && -n ${KILL_AFTER:-} && $killed == 0 ]] &&
      awk -v now="$now" -v at="$sound_at" -v after="$KILL_AFTER" 'BEGIN { exit !(now - at >= after) }'; then
      kill "$(cat "$folder/pulse/pid")"
      killed=1 killed_at=$now
    fi
    sleep 0.02
  done
  wait $pid || true
  status=$(cat "$folder/status")
  ended_at=$(cat "$folder/ended-at")
  end_sound_device "$folder"
}

# Seconds from A to B.
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# A whole run from the real Data: the device gets exactly the Linux build's
# decode, at one offset, for the whole show, and zeros around it.
folder=$heard/whole-run
mkdir -p "$folder"
ln -s "$root/Data" "$folder/Data"
heard_run "$folder"
# How long the demo takes to end once it has closed the device.
exit_time=$(seconds_between "${still_at:-$ended_at}" "$ended_at")
matched=0
# The show ends when its clock reads 33 s and then resets the device, which
# drops what it still holds: Wine's position moves in steps of 441 frames
# and the capture stops with the last period Wine handed on, so the match
# may end up to 0.1 s short of 33 s (32.93 to 33.01 s measured). Every frame
# before that must be exact, with no gap.
comparison=$(build/bin/compare_capture "$folder/capture.wav" "$work/linux.f32" 32.9) || matched=$?
if [[ $status != 0 ]]; then
  fail "sound of a whole run matches the Linux decode" "status $status"
elif [[ $matched == 0 ]]; then
  pass "sound of a whole run matches the Linux decode ($(echo "$comparison" | tr '\n' ';'))"
else
  fail "sound of a whole run matches the Linux decode" "$comparison"
fi

# The music clock against the wall clock over that run: the show's 33 s of
# music time against the wall time from the first sound the device got to
# its close, within 1 %. How long the device played in that time is printed
# beside it: a machine too busy to feed Wine's sound thread loses samples
# between Wine and the device, and the capture shows where.
played=$(echo "$comparison" | sed -n "s/^played from the music's start: \([0-9.]*\) s/\1/p")
if [[ -n $sound_at ]]; then
  wall=$(seconds_between "$sound_at" "$still_at")
  if awk -v wall="$wall" 'BEGIN { exit !(wall > 33 * 0.99 && wall < 33 * 1.01) }'; then
    pass "music clock against the wall clock (33 s of music time in $wall s; the device played ${played:-?} s)"
  else
    fail "music clock against the wall clock" "33 s of music time in $wall s (the device played ${played:-?} s)"
  fi
else
  fail "music clock against the wall clock" "the device got no sound"
fi

# Music at 48 kHz, resampled to the device's 44.1 kHz as on Linux: it is
# heard, matching the Linux build's decode, and the tracks move with it.
folder=$heard/48khz
mkdir -p "$folder"
cp -r Data "$folder/"
lame --quiet --mp3input --resample 48 -b 192 Data/Drennik.mp3 "$folder/Data/Drennik.mp3"
build/bin/decode_music "$folder/Data/Drennik.mp3" "$work/linux-48khz.f32" > /dev/null
screen() { ffmpeg -loglevel error -f x11grab -video_size 1280x720 -i "$DISPLAY" -frames:v 1 -f rawvideo -y "$1"; }
(while [[ ! -f $folder/sound-at ]]; do sleep 0.1; done
 sleep 5; screen "$folder/5s.rgb"; sleep 5; screen "$folder/10s.rgb") &
shots=$!
heard_run "$folder"
kill $shots 2> /dev/null || true
wait $shots 2> /dev/null || true
if [[ $status != 0 ]]; then
  fail "music at 48 kHz is heard and moves the tracks" "status $status"
elif ! comparison=$(build/bin/compare_capture "$folder/capture.wav" "$work/linux-48khz.f32" 30); then
  fail "music at 48 kHz is heard and moves the tracks" "$comparison"
elif cmp -s "$folder/5s.rgb" "$folder/10s.rgb"; then
  fail "music at 48 kHz is heard and moves the tracks" "the picture 10 s into the music is the one at 5 s"
else
  pass "music at 48 kHz is heard and moves the tracks ($(echo "$comparison" | tr '\n' ';'))"
fi

# A device that fails mid-run (its sound server ended 5 s into the music):
# the show still runs to its end. From the end of the server, the demo has
# the rest of its 33 s to play, less what the device played: it may take at
# most a second more (its wait for the device) and the time it takes to end.
folder=$heard/failing-device
mkdir -p "$folder"
ln -s "$root/Data" "$folder/Data"
KILL_AFTER=5 heard_run "$folder"
comparison=$(build/bin/compare_capture "$folder/capture.wav" "$work/linux.f32" 0) || true
played=$(echo "$comparison" | sed -n "s/^played from the music's start: \([0-9.]*\) s/\1/p")
if [[ $status != 0 ]]; then
  fail "a device that fails mid-run" "status $status"
elif [[ -z $killed_at || -z $played ]]; then
  fail "a device that fails mid-run" "the device got no sound"
else
  late=$(awk -v killed="$killed_at" -v ended="$ended_at" -v played="$played" \
    'BEGIN { printf "%.3f", (ended - killed) - (33 - played) }')
  if awk -v late="$late" -v exit_time="$exit_time" 'BEGIN { exit !(late < 1 + exit_time) }'; then
    pass "a device that fails mid-run (ended $late s after its time, $exit_time s to end)"
  else
    fail "a device that fails mid-run" "ended $late s after its time ($exit_time s to end)"
  fi
fi

echo "== Windows build: ${passed} passed, ${#failed[@]} failed =="
for name in "${failed[@]}"; do echo "  failed: $name"; done
[[ ${#failed[@]} -eq 0 ]]
