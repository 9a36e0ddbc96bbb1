#!/usr/bin/env bash
# Builds both platforms and writes the release archives:
#   dist/hi-mom-linux-x86_64.tar.gz  demo, Data/ and README.txt (what the
#                                    system must have; demo carries the rest)
#   dist/hi-mom-windows-x64.zip      demo.exe and Data/
# Each unpacks into a folder of its own name, to be run from that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-release.sh
scripts/build-windows.sh

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p dist

linux=$stage/hi-mom-linux-x86_64
mkdir -p "$linux"
strip -o "$linux/demo" build-release/bin/demo
cp -r Data "$linux/"
# The newest glibc symbol version demo asks for is the oldest glibc it runs on.
glibc=$(objdump -T "$linux/demo" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -1)
cat > "$linux/README.txt" << TEXT
hi mom: a real-time audiovisual production, 33 seconds at 1280 x 720.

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
tar -C "$stage" -czf dist/hi-mom-linux-x86_64.tar.gz hi-mom-linux-x86_64

windows=$stage/hi-mom-windows-x64
mkdir -p "$windows"
x86_64-w64-mingw32-strip -o "$windows/demo.exe" build-windows/bin/demo.exe
cp -r Data "$windows/"
rm -f dist/hi-mom-windows-x64.zip
(cd "$stage" && zip -qr "$OLDPWD/dist/hi-mom-windows-x64.zip" hi-mom-windows-x64)

ls -l dist/hi-mom-linux-x86_64.tar.gz dist/hi-mom-windows-x64.zip
