#!/usr/bin/env bash
# The release archives in one command: scripts/release.sh [NAME] writes
#   dist/NAME-linux-x86_64.tar.gz and dist/NAME-windows-x64.zip
# holding demo (demo.exe), a README.txt that starts with the title, and the
# files of Data/ that the production loads, no others (capture --list-files
# says which: its shaders, pictures and music, and the tracks that its code
# or a uniform reads). NAME defaults to the repository's production,
# hi-mom, titled "hi mom"; a NAME given is the title too. Before it packs, it
# checks the shaders, the choreography tests and that the tracks in Data/
# are what the sheet makes.
#
# Built programs are reused while they are newer than every source file;
# packages are installed only when a tool is missing. The Linux archive's
# demo is built in a Debian 11 root, which needs root the first time
# (scripts/build-release.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-hi-mom}
title=${1:-hi mom}
if [[ $# -gt 1 || ! $name =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]]; then
  echo "usage: scripts/release.sh [NAME]   (letters, digits, '.', '_' and '-'; default hi-mom)" >&2
  exit 2
fi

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

echo "Checking the shaders, the choreography and the tracks against the sheet"
content/check-shaders.sh build/bin
build/bin/unit_tests --gtest_filter='Choreography*' --gtest_brief=1
source scripts/lib/pack.sh
listed=$(production_files)
mapfile -t loaded <<< "$listed"
pack_release "$name" "$title" "${loaded[@]}"
