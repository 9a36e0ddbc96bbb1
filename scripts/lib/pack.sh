# shellcheck shell=bash
# The release archives of one production, for scripts/release.sh (and the
# tests that pack as it does). Source it, then call
#   pack_release NAME TITLE SECONDS FILE...
# from the production's folder (the one holding Data/), with the Linux and
# Windows demo built: $linux_demo and $windows_demo, by default
# build-release/bin/demo and build-windows/bin/demo.exe there. It writes
#   dist/NAME-linux-x86_64.tar.gz  demo, the FILEs (paths below Data/) and
#                                  README.txt (what the system must have)
#   dist/NAME-windows-x64.zip      demo.exe, the FILEs and README.txt (how to
#                                  start it, what it needs)
# each unpacking into a folder of its own name, to be run from that folder;
# both READMEs begin with TITLE and say the show lasts SECONDS.

pack_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Runs the capture tool CAPTURE (by default build/bin/capture) with the
# other arguments, on a virtual display when there is none.
run_capture() {
  local capture=$1
  shift
  if [[ -n ${DISPLAY:-} ]]; then
    SDL_AUDIODRIVER=dummy "$capture" "$@"
  else
    SDL_AUDIODRIVER=dummy "$pack_scripts/on-virtual-display.sh" "$capture" "$@"
  fi
}

# The files of Data/ that the production of the current folder loads, a
# line each, as the capture tool CAPTURE (by default build/bin/capture)
# lists them: its settings, shaders, pictures and music, and the tracks that
# its code or a uniform reads. It refuses, with the command that fixes it,
# while the settings and tracks in Data/ differ from the sheet.
production_files() {
  run_capture "${1:-build/bin/capture}" --list-files
}

# The setting NAME of the production of the current folder, in effect
# (capture --settings, of CAPTURE or build/bin/capture), without quotes.
production_setting() {
  run_capture "${2:-build/bin/capture}" --settings | sed -n "s/^$1 \(.*\)\$/\1/p" | sed 's/^"\(.*\)"$/\1/'
}

# How long the production of the current folder lasts, in seconds: its end
# row at its tempo, 8 rows a beat.
production_seconds() {
  local tempo end
  tempo=$(production_setting tempo "${1:-}") && end=$(production_setting end "${1:-}") || return 1
  awk -v row="$end" -v tempo="$tempo" 'BEGIN { printf "%g\n", row * 60 / (tempo * 8) }'
}

pack_release() {
  local name=$1 title=$2 seconds=$3
  shift 3
  local files=("$@") stage linux windows glibc
  stage=$(mktemp -d)
  mkdir -p dist
  # The files keep their paths, so Data/ comes out as the production reads it.
  copy_data() {
    local file
    for file in "${files[@]}"; do
      mkdir -p "$1/$(dirname "$file")"
      cp "$file" "$1/$file"
    done
  }

  linux=$stage/$name-linux-x86_64
  mkdir -p "$linux"
  strip -o "$linux/demo" "${linux_demo:-build-release/bin/demo}"
  copy_data "$linux"
  # The newest glibc symbol version demo asks for is the oldest glibc it runs on.
  glibc=$(objdump -T "$linux/demo" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -1)
  cat > "$linux/README.txt" << TEXT
$title: a real-time audiovisual production, $seconds seconds at 1280 x 720.

Run it from this folder, the one that holds Data/:

    ./demo

It switches the screen to 1280 x 720; Escape ends it early.

Nothing needs to be installed on a 64-bit x86 Linux desktop that has:

- an OpenGL 3.0 driver (the system's libGL),
- an X11 desktop, or a Wayland desktop with XWayland (all the common ones),
- glibc $glibc or later.

Sound plays through PulseAudio (or PipeWire's PulseAudio service) or ALSA,
whichever the system has.
TEXT
  tar -C "$stage" -czf "dist/$name-linux-x86_64.tar.gz" "$name-linux-x86_64"

  windows=$stage/$name-windows-x64
  mkdir -p "$windows"
  x86_64-w64-mingw32-strip -o "$windows/demo.exe" "${windows_demo:-build-windows/bin/demo.exe}"
  copy_data "$windows"
  # Windows users read it in Notepad: line ends are CR LF.
  sed 's/$/\r/' > "$windows/README.txt" << TEXT
$title: a real-time audiovisual production, $seconds seconds at 1280 x 720, with music.

HOW TO START IT

Before you unzip it, right-click the downloaded archive, choose Properties,
tick "Unblock" at the bottom of the General tab if it is there, and press
OK. The files you unzip then do not carry Windows' mark of a download,
which makes Windows stop demo.exe to ask first.

Unzip the whole archive (right-click it, "Extract All..."), then
double-click demo.exe in the folder $name-windows-x64. demo.exe reads its
pictures, shaders and music from the Data folder beside it, so keep the two
together. Opened from inside the archive without unzipping, it says so.

The screen switches to 1280 x 720 for the show and back when it ends.
Escape ends it early. If you switch to another program (Alt+Tab), the screen
goes back to normal and the show waits in the taskbar while its music plays
on; click it there to return. If your headphones or speakers drop out, the
show goes on and the music comes back, at the right place, with them. At
the end the desktop is as it was before.

WHAT IT NEEDS

- 64-bit Windows 7 or later.
- A graphics driver with OpenGL 3.0 or later (install the driver from the
  maker of your graphics card; the one Windows installs by itself may lack
  OpenGL).
- Nothing else: there is nothing to install.

On a screen refreshing 60 times a second, the show draws at most 60 frames a
second, one per refresh, so that no frame tears; the music keeps its own time
whatever the frame rate.

"WINDOWS PROTECTED YOUR PC"

demo.exe is not signed, so on its first start Windows SmartScreen may say
"Windows protected your PC". This only means Windows does not know the
program yet. To go on, click "More info", then "Run anyway". If you got the
archive from somewhere you do not trust, do not run it.

SMART APP CONTROL (WINDOWS 11)

Windows 11's Smart App Control may block demo.exe outright, with no "Run
anyway": it lets only programs run that are signed or that Microsoft knows,
and demo.exe is not signed. It has no exception for a single program. Watch
the show on a PC where it is off, or turn it off in Windows Security, "App &
browser control", "Smart App Control settings". On some versions of
Windows 11 it cannot be turned on again without reinstalling Windows, so
decide with care.

IF YOUR ANTIVIRUS FLAGS DEMO.EXE

Some antivirus programs distrust any unsigned program that carries its
libraries inside it, as demo.exe does, and quarantine it or name it a threat
without having found anything in it. If you got the archive from where the
show is published, you can restore demo.exe from quarantine or allow it, and
report it to the antivirus maker as a false alarm. If you got it from
anywhere else, delete it.

"FATAL ERROR"

If something the show needs is missing or the graphics driver refuses it, the
show stops and a box titled "Fatal Error" says what went wrong, and in which
file and line of the program. Press OK to close it. The most common causes: the
Data folder is not beside demo.exe (the box then names the folders it looked
in: unzip the whole archive first), or the graphics driver has no OpenGL 3.0.
A box that says "Unhandled exception" means the show or the graphics driver
failed; installing the graphics card maker's latest driver is the first thing
to try. Whatever stopped the show, the desktop is back as it was.
TEXT
  rm -f "dist/$name-windows-x64.zip"
  (cd "$stage" && zip -qr "$OLDPWD/dist/$name-windows-x64.zip" "$name-windows-x64")

  ls -l "dist/$name-linux-x86_64.tar.gz" "dist/$name-windows-x64.zip"
  rm -rf "$stage"
}
