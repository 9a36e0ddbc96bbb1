#!/usr/bin/env bash
# Builds both platforms and writes the release archives:
#   dist/hi-mom-linux-x86_64.tar.gz  demo, Data/ and README.txt (the Debian
#                                    packages it needs)
#   dist/hi-mom-windows-x64.zip      demo.exe and Data/
# Each unpacks into a folder of its own name, to be run from that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
scripts/build-windows.sh

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p dist

linux=$stage/hi-mom-linux-x86_64
mkdir -p "$linux"
strip -o "$linux/demo" build/bin/demo
cp -r Data "$linux/"
cat > "$linux/README.txt" << 'TEXT'
hi mom: a real-time audiovisual production, 33 seconds at 1280 x 720.

Run it from this folder, the one that holds Data/:

    ./demo

It switches the screen to 1280 x 720; Escape ends it early.

It needs these Debian 12 packages (sudo apt-get install ...):

    libsdl2-2.0-0 libmpg123-0 libstb0 libgl1 libglu1-mesa libx11-6 libgl1-mesa-dri
TEXT
tar -C "$stage" -czf dist/hi-mom-linux-x86_64.tar.gz hi-mom-linux-x86_64

windows=$stage/hi-mom-windows-x64
mkdir -p "$windows"
x86_64-w64-mingw32-strip -o "$windows/demo.exe" build-windows/bin/demo.exe
cp -r Data "$windows/"
rm -f dist/hi-mom-windows-x64.zip
(cd "$stage" && zip -qr "$OLDPWD/dist/hi-mom-windows-x64.zip" hi-mom-windows-x64)

ls -l dist/hi-mom-linux-x86_64.tar.gz dist/hi-mom-windows-x64.zip
