#!/usr/bin/env bash
# Usage: scripts/debian-source.sh PACKAGE VERSION DIR
#
# Fetches Debian's source package PACKAGE at VERSION (with Debian's own
# patches, security fixes among them) into DIR and unpacks it there once;
# prints the unpacked folder. A library that a release or the Windows build
# carries is built from this, never downloaded prebuilt.
#
# The source lists are our own (DIR/apt), so the system's apt setup is left
# as it is and no root is needed. apt checks the .dsc against Debian's signed
# index; the .dsc names an upstream signature (.asc) that the registry does
# not serve, so apt stops with an error after fetching the rest and
# dpkg-source would refuse it. Each tarball is therefore checked here against
# the .dsc's SHA-256 sums before it is unpacked without the signature check.
set -euo pipefail
package=$1 version=$2 dir=$3
upstream=${version%-*}
unpacked=$dir/$package-$upstream
if [[ -f $unpacked/.unpacked-$version ]]; then
  echo "$unpacked"
  exit 0
fi

mkdir -p "$dir/apt/lists/partial" "$dir/download"
dir=$(cd "$dir" && pwd)
cat > "$dir/apt/sources.list" << LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt=(apt-get -q -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$dir/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
"${apt[@]}" update > "$dir/apt/update.log" 2>&1 || { cat "$dir/apt/update.log" >&2; exit 1; }
(cd "$dir/download" && "${apt[@]}" source --download-only "$package=$version" > ../apt/source.log 2>&1) || true

dsc=$dir/download/${package}_$version.dsc
[[ -f $dsc ]] || { echo "No $dsc: see $dir/apt/source.log" >&2; exit 1; }
checked=0
while read -r sum size name; do
  [[ $name == *.asc ]] && continue
  file=$dir/download/$name
  [[ -f $file ]] || { echo "Missing $name of $package $version" >&2; exit 1; }
  if [[ $(stat -c %s "$file") != "$size" ]] || ! echo "$sum  $file" | sha256sum --quiet -c -; then
    echo "$name does not match the SHA-256 sum in $(basename "$dsc")" >&2
    exit 1
  fi
  checked=$((checked + 1))
done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc")
[[ $checked -gt 0 ]] || { echo "No SHA-256 sums in $dsc" >&2; exit 1; }

rm -rf "$unpacked"
dpkg-source --no-check -x "$dsc" "$unpacked" > "$dir/apt/unpack.log"
touch "$unpacked/.unpacked-$version"
echo "$unpacked"
