#!/usr/bin/env bash
# Usage: scripts/debian-root.sh SUITE DIR [PACKAGE...]
#
# Makes a minimal Debian root of SUITE in DIR (debootstrap --variant=minbase
# from Debian's registry, with the suite's security and point-release
# updates) and installs PACKAGEs into it without their recommendations.
# Runs once: a second call with the same suite and packages finds the root
# and returns at once. Prints DIR. Needs root.
set -euo pipefail
if [[ $(id -u) -ne 0 ]]; then
  echo "$0 needs root: it makes and enters a Debian root with debootstrap and chroot" >&2
  exit 1
fi
suite=$1 dir=$2
shift 2
stamp=$dir/.made-$suite-$(echo "$*" | sha256sum | cut -c1-16)
if [[ -f $stamp ]]; then
  echo "$dir"
  exit 0
fi

# A root is removed only when nothing is mounted inside it: a run that was
# killed can leave a bind mount of the system behind, and deleting through
# it would delete the system's own files.
remove_root() {
  local path
  path=$(realpath -m "$1")
  if awk -v under="$path/" 'index($2 "/", under) == 1' /proc/self/mounts | grep -q .; then
    echo "Something is still mounted under $path: unmount it first" >&2
    exit 1
  fi
  rm -rf "$path"
}

partial=$dir.partial
remove_root "$partial"
remove_root "$dir"
mkdir -p "$(dirname "$dir")"
echo "Making a minimal Debian $suite root in $dir (a few minutes, once)" >&2
debootstrap --variant=minbase "$suite" "$partial" http://deb.debian.org/debian > "$partial.log" 2>&1 \
  || { tail -20 "$partial.log" >&2; exit 1; }
cat > "$partial/etc/apt/sources.list" << LIST
deb http://deb.debian.org/debian $suite main
deb http://deb.debian.org/debian $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
LIST
if [[ $# -gt 0 ]]; then
  (chroot "$partial" apt-get -q update && DEBIAN_FRONTEND=noninteractive chroot "$partial" \
    apt-get -q install -y --no-install-recommends "$@" && chroot "$partial" apt-get clean) >> "$partial.log" 2>&1 \
    || { tail -20 "$partial.log" >&2; exit 1; }
fi
mv "$partial.log" "$partial/debian-root.log"
mv "$partial" "$dir"
touch "$stamp"
echo "$dir"
