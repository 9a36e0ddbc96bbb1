#!/usr/bin/env bash
# Usage: scripts/build-mpg123.sh HOST DIR
#
# Builds libmpg123 as a static library for HOST (a GNU triple such as
# x86_64-w64-mingw32 or x86_64-linux-gnu) from Debian's source package, the
# one Debian 12's own libmpg123 is built from, and installs it into
# DIR/mpg123: lib/libmpg123.a, include/mpg123.h and fmt123.h, and
# lib/pkgconfig/libmpg123.pc. Runs once: a second call with the same
# version finds the result and returns at once.
#
# Only the library is built (not the player). The code is position
# independent, so the library can also go into a program linked as PIE.
set -euo pipefail
host=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
version=1.31.2-1+deb12u1
prefix=$dir/mpg123
stamp=$prefix/.built-$version-$host
[[ -f $stamp ]] && exit 0

source_dir=$("$(dirname "$0")"/debian-source.sh mpg123 "$version" "$dir/sources")
work=$dir/mpg123-build-$host
rm -rf "$work" "$prefix"
mkdir -p "$work"
echo "Building libmpg123 $version for $host (about a minute)"
(
  cd "$work"
  # x86-64's default decoders are the same on both hosts, so Windows and
  # Linux decode the same samples. Network streams are not ours to open.
  "$source_dir"/configure --host="$host" --prefix="$prefix" --enable-static --disable-shared \
    --with-pic --enable-network=no --with-cpu=x86-64 --disable-messages > configure.log 2>&1 \
    || { tail -30 configure.log >&2; exit 1; }
  make -j"$(nproc)" src/libmpg123/libmpg123.la > make.log 2>&1 || { tail -30 make.log >&2; exit 1; }
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  cp src/libmpg123/.libs/libmpg123.a "$prefix/lib/"
  cp src/libmpg123/mpg123.h "$source_dir"/src/libmpg123/fmt123.h "$prefix/include/"
  cp libmpg123.pc "$prefix/lib/pkgconfig/"
)
touch "$stamp"
