#!/usr/bin/env bash
# The release archives in one command: scripts/release.sh [NAME [FOLDER]]
# packs the production of FOLDER (the folder holding its Data/ and sheet;
# by default this repository's own) and writes into FOLDER
#   dist/NAME-linux-x86_64.tar.gz and dist/NAME-windows-x64.zip
# holding demo (demo.exe) as built here, a README.txt that starts with the
# production's title and length, and the files of Data/ that the production
# loads, no others (capture --list-files says which: its settings, shaders,
# pictures and music, and the tracks that its code or a uniform reads).
# NAME defaults to hi-mom, the repository's production. Before it packs, it
# checks the production's shaders and that its settings and tracks in Data/
# are what its sheet makes, and for the repository's own production the
# choreography tests.
#
# Built programs are reused while they are newer than every source file;
# packages are installed only when a tool is missing. The Linux archive's
# demo is built in a Debian 11 root, which needs root the first time
# (scripts/build-release.sh).
set -euo pipefail
usage="usage: scripts/release.sh [NAME [FOLDER]]   (NAME: letters, digits, '.', '_' and '-'; default hi-mom)"
name=${1:-hi-mom}
folder=${2:-$(dirname "$0")/..}
if [[ $# -gt 2 || ! $name =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]]; then
  echo "$usage" >&2
  exit 2
fi
if [[ ! -d $folder/Data ]]; then
  echo "scripts/release.sh: $folder holds no Data/, so it is no production's folder" >&2
  exit 2
fi
folder=$(cd "$folder" && pwd)
cd "$(dirname "$0")/.."
root=$PWD

for tool in cmake glslangValidator xvfb-run zip x86_64-w64-mingw32-g++; do
  command -v "$tool" > /dev/null || { scripts/install-deps.sh; break; }
done

# Whether a built program is missing or older than a source it is built from.
stale() {
  [[ ! -f $1 ]] || [[ -n $(find CMakeLists.txt cmake oru platform src production -newer "$1" -type f -print -quit) ]]
}

scripts/build.sh build > /dev/null
stale build-release/bin/demo && scripts/build-release.sh
stale build-windows/bin/demo.exe && scripts/build-windows.sh

echo "Checking the shaders and the settings and tracks against the sheet of $folder"
(cd "$folder" && "$root/content/check-shaders.sh" "$root/build/bin")
if [[ $folder -ef $root ]]; then
  echo "Checking the choreography"
  build/bin/unit_tests --gtest_filter='Choreography*' --gtest_brief=1
fi
source scripts/lib/pack.sh
cd "$folder"
listed=$(production_files "$root/build/bin/capture")
mapfile -t loaded <<< "$listed"
title=$(production_setting title "$root/build/bin/capture")
seconds=$(production_seconds "$root/build/bin/capture")
linux_demo=$root/build-release/bin/demo windows_demo=$root/build-windows/bin/demo.exe \
  pack_release "$name" "$title" "$seconds" "${loaded[@]}"
