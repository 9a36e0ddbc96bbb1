#!/usr/bin/env bash
# Tests the Windows build under Wine with a virtual X server: the engine's
# failures through the real Win32, the music's decode against the Linux
# build's, the music clock, and demo.exe run as a user runs it, from the
# real Data folder and from broken copies of the fixture Data folder, from
# folders of any name and without Data, through Alt+Tab and a crash, and
# with a sound device that goes away and comes back.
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
# The rows that hear the sound, and those that watch the desktop's size,
# work beside the Wine prefix, whose files their prefixes link rather than
# copy (copy_prefix).
heard=$(mktemp -d "$root/build-windows/heard.XXXXXX")
desk=$(mktemp -d "$root/build-windows/desktop.XXXXXX")
# The rows that watch the desktop's size run in a Wine desktop of 1600 x 900,
# on a display of that size of their own: Wine switches a desktop's size as
# Windows switches a screen's mode. Their programs share one prefix, whose
# programs all run in that desktop, one row at a time.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3> "$desk/display" 2> /dev/null &
desk_server=$!
trap 'end_sound_devices; wineserver --kill || true; on_desktop wineserver --kill 2> /dev/null || true
      kill $desk_server; rm -rf "$work" "$heard" "$desk"' EXIT
for _ in $(seq 1 100); do
  [[ -s $desk/display ]] && break
  sleep 0.1
done
desk_display=:$(cat "$desk/display")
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

# A folder of its own for a row on the desktop of 1600 x 900: FOLDER.
desk_folder() {
  mkdir -p "$desk/$1"
  echo "$desk/$1"
}

# Runs COMMAND... on the desktop of 1600 x 900.
on_desktop() { DISPLAY=$desk_display WINEPREFIX=$desk/wine "$@"; }
copy_prefix "$desk"
on_desktop wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f > /dev/null 2>&1
on_desktop wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x900 /f > /dev/null 2>&1
on_desktop wineserver --kill

# Runs the Windows program EXE [ARGUMENT...] in FOLDER on the desktop in the
# background, its status going to FOLDER/status and its stderr (Wine's) to
# FOLDER/stderr; meanwhile writes each size the desktop takes to
# FOLDER/sizes, one a line. Then wait_on_desktop.
start_on_desktop() {
  local folder=$1
  shift
  (cd "$folder" && { on_desktop timeout 120 wine "$@" 2> stderr && echo 0 || echo $?; } > status) &
  desk_pid=$!
  (last=""
   while true; do
     size=$(DISPLAY=$desk_display xwininfo -root -children 2> /dev/null |
       sed -n 's/.*Wine desktop.*)  *\([0-9]*x[0-9]*\)+.*/\1/p' | head -1)
     if [[ -n $size && $size != "$last" ]]; then
       echo "$size" >> "$folder/sizes"
       last=$size
     fi
     sleep 0.02
   done) &
  desk_watcher=$!
}

# Waits for the program started on the desktop in FOLDER, sets `status` and
# `sizes` (the desktop's sizes, in order, on one line), and ends the
# desktop's wineserver, so that the next row starts afresh.
wait_on_desktop() {
  wait "$desk_pid" || true
  kill "$desk_watcher" 2> /dev/null || true
  wait "$desk_watcher" 2> /dev/null || true
  status=$(cat "$1/status")
  sizes=$(paste -sd' ' "$1/sizes" 2> /dev/null || true)
  on_desktop wineserver --kill 2> /dev/null || true
}

# The fatal report the program EXE [ARGUMENT...] shows in FOLDER on the
# desktop: the box must read EXPECTED (a pattern) and find the desktop at
# its own size, the desktop must take the SIZES, and the run must end with
# status 1.
expect_box_on_desktop() {
  local name=$1 folder=$2 expected=$3 expected_sizes=$4 text screen
  shift 4
  start_on_desktop "$folder" "$@"
  text=$(on_desktop wine "$bin/message_box_reader.exe" "Fatal Error" 60 "$folder/screen" 2> /dev/null) || true
  wait_on_desktop "$folder"
  screen=$(tr -d '\r' 2> /dev/null < "$folder/screen" || echo "no box")
  if [[ "$text" != $expected ]]; then
    fail "$name" "the box said: $text"
  elif [[ $status != 1 ]]; then
    fail "$name" "status $status after the box, not 1"
  elif [[ $screen != "screen 1600x900" ]]; then
    fail "$name" "the box saw the $screen, not 1600x900"
  elif [[ $sizes != "$expected_sizes" ]]; then
    fail "$name" "the desktop was $sizes, not $expected_sizes"
  else
    pass "$name"
  fi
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
# wall clock runs the timeline), and a picture renamed as the music. Beside
# them, on the desktop of 1600 x 900, a run through Alt+Tab.
started=$(date +%s)
away=$(desk_folder away)
cp -r tests/e2e/capture-data/Data "$away/"
start_on_desktop "$away" "$bin/demo.exe"
on_desktop wine "$bin/focus_taker.exe" "hi mom" 4 "$away/facts" > /dev/null 2>&1 &
taker_pid=$!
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

# Alt+Tab during the show (focus_taker.exe): while another program is in
# front, the desktop has its own size and the show waits minimised, and an
# Escape typed in that program does not end the show; back in front, the
# show has its size again and plays to its end.
wait $taker_pid || true
wait_on_desktop "$away"
seconds=$(($(date +%s) - started))
facts=$(tr -d '\r' 2> /dev/null < "$away/facts" | paste -sd';' || true)
if [[ $facts != "away: screen 1600x900, show minimised yes, Escape typed here yes;back: screen 1280x720, show minimised no" ]]; then
  fail "Alt+Tab gives the desktop its size while away" "${facts:-no facts}"
elif [[ $status != 0 || $seconds -lt 33 ]]; then
  fail "Alt+Tab gives the desktop its size while away" "status $status after $seconds s"
elif [[ $sizes != "1600x900 1280x720 1600x900 1280x720 1600x900" ]]; then
  fail "Alt+Tab gives the desktop its size while away" "the desktop was $sizes"
else
  pass "Alt+Tab gives the desktop its size while away, and an Escape typed there is not the show's ($facts; status 0 after $seconds s)"
fi

# Escape ends the run with status 0.
if scripts/escape-run.sh "$(fixture escape)" wine "$bin/demo.exe" 2> "$work/escape-stderr"; then
  pass "Escape ends the run with status 0"
else
  fail "Escape ends the run with status 0" "$(grep escape-run "$work/escape-stderr" || echo "status not 0")"
fi

# The first thing on screen is black (start_watch, from the X server's
# side): the window's background, then a cleared frame, until the
# production's first frame. Escape then ends the run.
folder=$work/first-frame
mkdir -p "$folder"
ln -s "$root/Data" "$folder/Data"
(cd "$folder" && timeout 120 wine "$bin/demo.exe" > /dev/null 2>&1) &
demo_pid=$!
watched=0
watch=$(build/bin/start_watch "hi mom" 60 | paste -sd';') || watched=$?
window=$(xdotool search --name '^hi mom$' 2> /dev/null | head -1) || true
[[ -n $window ]] && xdotool windowfocus --sync "$window" key Escape 2> /dev/null
wait $demo_pid || true
if [[ $watched == 0 ]]; then
  pass "black until the first picture ($watch)"
else
  fail "black until the first picture" "$watch"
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

# Folder names a user has, started from another folder: the Data beside
# demo.exe is found and read whatever the folder's name is made of, and
# however long its path (a Data that lacks a picture, so that the box names
# the picture at once).
long=long
for part in $(seq 1 12); do long=$long/folder-with-a-long-name-$part; done
for name in demos café 日本語 "$long"; do
  folder=$work/$name
  mkdir -p "$folder"
  cp "$bin/demo.exe" "$folder/"
  cp -r tests/e2e/capture-data/Data "$folder/"
  rm "$folder/Data/g.jpg"
  label=$name
  [[ $name == "$long" ]] && label="a path of $((${#folder} + 2)) characters"
  expect_box "Data beside demo.exe in $label" "$work/elsewhere" \
    $'Could not load texture "Data/g.jpg"\n\nFile: src\\\\Texture\nLine: 21' "$folder/demo.exe"
done

# The box's pattern for a folder as Windows names it (Z: is Wine's /).
folder_pattern() {
  local windows="Z:${1//\//\\}"
  echo "${windows//\\/\\\\}"
}

# No Data beside demo.exe nor in the working directory: the box says where
# it looked and that an archive must be extracted first, before the display
# is switched (the desktop keeps its size throughout). Run from the folder
# Explorer runs it in from inside a zip, a copy of demo.exe alone, and from
# a shortcut in another folder.
advice='If you downloaded the show as an archive (a .zip file, say), extract the whole archive first, then start the program from the extracted folder, where the Data folder lies beside it.'
zipped=$(desk_folder Temp1_hi-mom-windows-x64.zip/hi-mom-windows-x64)
cp "$bin/demo.exe" "$zipped/"
expect_box_on_desktop "no Data: opened inside a zip, the box says where it looked, with no switch" "$zipped" \
  "The Data folder was not found. It was looked for in:"$'\n\n'"$(folder_pattern "$zipped")"$'\n\n'"$advice" \
  "1600x900" "$zipped/demo.exe"
shortcut=$(desk_folder shortcut)
expect_box_on_desktop "no Data: from a shortcut elsewhere, the box names both folders, with no switch" "$shortcut" \
  "The Data folder was not found. It was looked for in:"$'\n\n'"$(folder_pattern "$shortcut")"$'\n'"$(folder_pattern "$zipped")"$'\n\n'"$advice" \
  "1600x900" "$zipped/demo.exe"

# Failures that only a test program has (fault_at_start.exe: the
# production, failing as its first pass starts): a standard exception (out
# of memory, say), which the box tells by its own text, and an access
# violation (a driver's fault, say), which nothing of the program catches
# and the box tells by its code and address. Either way the desktop has its
# own size again when the box shows, and the run ends with status 1.
folder=$(desk_folder standard-exception)
cp -r tests/e2e/capture-data/Data "$folder/"
expect_box_on_desktop "a standard exception: the box at the desktop's own size, status 1" "$folder" \
  "a standard exception at start-up" "1600x900 1280x720 1600x900" "$bin/fault_at_start.exe" standard-exception
folder=$(desk_folder access-violation)
cp -r tests/e2e/capture-data/Data "$folder/"
expect_box_on_desktop "an access violation: the box at the desktop's own size, status 1" "$folder" \
  $'Unhandled exception 0xC0000005 (access violation)\n\nAddress: 0x????????????????' \
  "1600x900 1280x720 1600x900" "$bin/fault_at_start.exe" access-violation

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

# A device that goes away for 3 s, 10 s into the run, and comes back (its
# sound server ended, then started again), each opening of it captured in a
# file of its own, named by the time it opened. The silent output keeps the
# music's time through the gap, and the device, opened again, plays on from
# where that time has got to, not from where it stopped: the first opening
# holds the music from its start, the second the music from the position
# the wall clock gives at its opening, reckoned from when the first heard
# the music's start, less the time the device took to be found stopped
# (half a second without a block back, and the output thread's turn: 0.2 to
# 0.65 s measured), never the 3 s it was away; each exactly as decoded, the
# second to the end of the show. Meanwhile the device is
# tried about once a second: each try that finds no server says so on
# stderr, 2 or 3 of them in the 3 s gap.
folder=$heard/device-back
mkdir -p "$folder"
ln -s "$root/Data" "$folder/Data"
sound_device "$folder"
capture_each_opening "$folder"
(cd "$folder" && { LP_NUM_THREADS=1 sound_wine "$folder" timeout 120 wine "$bin/demo.exe" 2> stderr && echo 0 || echo $?; } > status) &
pid=$!
sleep 10
kill "$(cat "$folder/pulse/pid")"
sleep 3
start_sound_server "$folder"
wait $pid || true
status=$(cat "$folder/status")
end_sound_device "$folder"
tries=$(grep -c "PulseAudio: Unable to connect" "$folder/stderr" || true)
# The openings that got sound, in the order they opened.
openings=()
for capture in "$folder"/opened-*.wav; do
  size=$(stat -c %s "$capture")
  ((size > 44)) && ! cmp -s -i 44:0 -n $((size - 44)) "$capture" /dev/zero && openings+=("$capture")
done
row="a device that goes away and comes back"
if [[ $status != 0 ]]; then
  fail "$row" "status $status"
elif ((${#openings[@]} != 2)); then
  fail "$row" "${#openings[@]} openings got sound, not 2"
elif ((tries < 1 || tries > 4)); then
  fail "$row" "the device was tried $tries times in the 3 s it was away"
elif ! first=$(build/bin/compare_capture "${openings[0]}" "$work/linux.f32" 5); then
  fail "$row" "before it went away: $(echo "$first" | tr '\n' ';')"
elif ! second=$(build/bin/compare_capture "${openings[1]}" "$work/linux.f32" 10 resumed); then
  fail "$row" "once it came back: $(echo "$second" | tr '\n' ';')"
else
  opened_at() { basename "$1" .wav | sed 's/^opened-//'; }
  offset_of() { sed -n 's/^offset: \(-*[0-9]*\) frames.*/\1/p' <<< "$1"; }
  # The music's start was heard at the first opening's time plus its offset;
  # at the second opening, the music was where its offset says.
  read -r expected resumed lost < <(awk -v open1="$(opened_at "${openings[0]}")" -v offset1="$(offset_of "$first")" \
    -v open2="$(opened_at "${openings[1]}")" -v offset2="$(offset_of "$second")" \
    'BEGIN { expected = open2 - (open1 + offset1 / 44100); resumed = -offset2 / 44100
             printf "%.3f %.3f %.3f\n", expected, resumed, expected - resumed }')
  ended=$(sed -n "s/^played from the music's start: \([0-9.]*\) s/\1/p" <<< "$second")
  facts="the music at $resumed s when it came back, the wall clock's $expected s; played to $ended s; $tries tries"
  if awk -v lost="$lost" -v ended="$ended" 'BEGIN { exit !(lost > -0.1 && lost < 1 && ended > 32.5) }'; then
    pass "$row ($facts)"
  else
    fail "$row" "$facts"
  fi
fi

echo "== Windows build: ${passed} passed, ${#failed[@]} failed =="
for name in "${failed[@]}"; do echo "  failed: $name"; done
[[ ${#failed[@]} -eq 0 ]]
