#!/usr/bin/env bash
# Builds the Linux release's demo into build-release/bin/demo. It is built in
# a Debian 11 root (made once under build-release/), whose glibc is 2.31 and
# whose GCC 10 runtime is built against it, so that demo asks for no glibc
# newer than 2.31 (2.30 today); Debian 12's own toolchain would ask for 2.34.
# Needs root (chroot and bind mounts).
#
# demo needs of the system only glibc, libGL and libX11 (cmake/LinuxRelease.cmake):
# SDL2 and libmpg123 are built here from Debian 12's source packages and
# linked statically. SDL loads its audio and video back ends (ALSA,
# PulseAudio, X11 and its extensions, Wayland) with dlopen when it starts,
# so each one is used where the system has it and none is required.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-release
sdl_version=2.26.5+dfsg-1

if [[ ${1:-} == --inside-root ]]; then
  # Only back ends loaded at run time; sound servers of the past are left out.
  # PipeWire is reached through its PulseAudio service, which SDL tries first
  # anyway: SDL's own PipeWire back end needs PipeWire 0.3.20, newer than
  # Debian 11's. libdecor (window frames on Wayland) is not in Debian 11
  # either, and SDL prefers X11, which XWayland gives everywhere. XInput2 is
  # left out because this SDL calls it without checking that libXi loaded,
  # and crashes where libXi is missing; it only adds raw mouse and touch
  # input. XFixes goes with it: this SDL's pointer barriers need XInput2.
  sdl_options=(--enable-static --disable-shared --with-pic --disable-rpath --enable-alsa-shared
    --enable-pulseaudio-shared --enable-x11-shared --enable-wayland-shared --disable-jack
    --disable-esd --disable-arts --disable-nas --disable-sndio --disable-pipewire
    --disable-libdecor --disable-video-x11-xinput --disable-video-x11-xfixes)
  build_sdl() {
    local source=$1 prefix=$PWD/$out/sdl2 work=$out/sdl2-build stamp
    stamp=.built-$sdl_version-$(echo "${sdl_options[*]}" | sha256sum | cut -c1-16)
    [[ -f $prefix/$stamp ]] && return
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    echo "Building SDL2 $sdl_version (a few minutes, once)"
    (
      cd "$work"
      "$OLDPWD/$source"/configure --prefix="$prefix" "${sdl_options[@]}" > configure.log 2>&1 \
        || { tail -30 configure.log >&2; exit 1; }
      make -j2 > make.log 2>&1 || { tail -30 make.log >&2; exit 1; }
      make install > install.log 2>&1 || { tail -30 install.log >&2; exit 1; }
    )
    touch "$prefix/$stamp"
  }
  build_sdl "$2"
  scripts/build-mpg123.sh x86_64-linux-gnu "$PWD/$out"
  PKG_CONFIG_PATH=$PWD/$out/sdl2/lib/pkgconfig:$PWD/$out/mpg123/lib/pkgconfig \
    cmake -S . -B "$out" -DENGINE_RELEASE=ON -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$out" -j2 --target demo
  exit 0
fi

scripts/install-deps.sh
root=$(scripts/debian-root.sh bullseye "$out/bullseye-root" build-essential cmake pkg-config \
  libgl-dev libglu1-mesa-dev libx11-dev libasound2-dev libpulse-dev libwayland-dev \
  wayland-protocols libxkbcommon-dev libegl-dev libxext-dev libxcursor-dev \
  libxrandr-dev libxss-dev libdbus-1-dev libudev-dev)
sdl_source=$(scripts/debian-source.sh libsdl2 "$sdl_version" "$out/sources")
source scripts/lib/root-mounts.sh
trap root_unmount EXIT
# The worktree at its own path, so that every path means the same inside;
# the stb headers are Debian 12's, the ones the other builds compile.
root_mount "$root" "$PWD" /usr/include/stb:ro
chroot "$root" /bin/bash -c 'cd "$1" && exec scripts/build-release.sh --inside-root "$2"' \
  build-release "$PWD" "$sdl_source"
