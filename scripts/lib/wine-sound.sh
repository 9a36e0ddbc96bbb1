# Sourced after scripts/lib/wine-env.sh by the scripts that hear the Windows
# build under Wine: a real-time sound device whose output is captured sample
# for sample, one per folder, so that tests running side by side share
# nothing (server, socket, prefix, wineserver, capture file).
#
# A private PulseAudio server whose only sink is a null sink stands in for
# the sound card: it takes samples at the real rate, so it is the clock.
# ALSA's configuration (ALSA_CONFIG_PATH replaces the whole of it) makes the
# default device a `file` plugin in front of that sink, which writes every
# byte Wine plays to FOLDER/capture.wav. Wine plays through ALSA only when
# its registry says so (HKCU\Software\Wine\Drivers, Audio=alsa); otherwise it
# takes its PulseAudio driver and nothing is captured. Each open of the
# device starts the file afresh.
#
#   sound_device FOLDER   starts FOLDER's server and makes FOLDER/wine, a copy
#                         of the build's prefix (copy_prefix) that plays
#                         through ALSA
#   sound_wine FOLDER ... runs a command with FOLDER's device and prefix
#   capture_each_opening FOLDER  captures each opening of the device in a
#                         file of its own instead, FOLDER/opened-SECONDS.wav,
#                         named by the time it opened
#   start_sound_server FOLDER  starts FOLDER's server (again), and waits
#                         for its socket
#   end_sound_device FOLDER  ends FOLDER's wineserver and server
#   end_sound_devices     ends every device made here (for an EXIT trap)

sound_folders=()

start_sound_server() {
  local folder=$1
  # norewinds=1: with rewinds the sink's position stands still for about a
  # second at the start.
  HOME=$folder/pulse XDG_RUNTIME_DIR=$folder/pulse/runtime pulseaudio -n -F "$folder/pulse/default.pa" \
    --daemonize=no --exit-idle-time=-1 --use-pid-file=no >> "$folder/pulse/log" 2>&1 &
  echo $! > "$folder/pulse/pid"
  local waited
  for waited in $(seq 50); do
    [[ -S $folder/pulse/native ]] && return 0
    sleep 0.1
  done
  echo "start_sound_server: PulseAudio did not start in $folder: $(cat "$folder/pulse/log")" >&2
  return 1
}

sound_device() {
  local folder=$1
  mkdir -p "$folder/pulse/runtime"
  cat > "$folder/pulse/default.pa" << PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/pulse/native
load-module module-null-sink sink_name=cap format=s16le rate=44100 channels=2 norewinds=1
set-default-sink cap
PA
  sound_folders+=("$folder")
  cat > "$folder/asound.conf" << ALSA
pcm.!default { type file; slave.pcm "paclock"; file "$folder/capture.wav"; format "wav" }
pcm.paclock { type pulse; server "unix:$folder/pulse/native"; device "cap" }
ALSA
  copy_prefix "$folder"
  sound_wine "$folder" wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f > /dev/null 2>&1
  start_sound_server "$folder"
}

# ALSA's file plugin runs the command after "|" at each opening and writes
# to it what the file would get.
capture_each_opening() {
  local folder=$1
  cat > "$folder/capture-opening" << 'SH'
#!/bin/sh
exec cat > "$(dirname "$0")/opened-$(date +%s.%N).wav"
SH
  chmod +x "$folder/capture-opening"
  sed -i "s|file \"[^\"]*\"|file \"\\|$folder/capture-opening\"|" "$folder/asound.conf"
}

sound_wine() {
  local folder=$1
  shift
  WINEPREFIX=$folder/wine ALSA_CONFIG_PATH=$folder/asound.conf WINEDLLOVERRIDES="mscoree=d;mshtml=d" "$@"
}

end_sound_device() {
  local folder=$1
  WINEPREFIX=$folder/wine wineserver --kill 2> /dev/null || true
  if [[ -f $folder/pulse/pid ]]; then
    kill "$(cat "$folder/pulse/pid")" 2> /dev/null || true
    rm -f "$folder/pulse/pid"
  fi
}

end_sound_devices() {
  local folder
  for folder in "${sound_folders[@]}"; do end_sound_device "$folder"; done
}
