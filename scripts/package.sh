#!/usr/bin/env bash
# Builds both platforms and writes the release archives of the repository's
# production, dist/hi-mom-linux-x86_64.tar.gz and dist/hi-mom-windows-x64.zip,
# with scripts/pack.sh: the files of Data/ that the production loads, once
# its tracks are those of the sheet. An artist's release under a name of its
# own, which reuses current builds and runs the checks first, is
# scripts/release.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-release.sh
scripts/build-windows.sh
scripts/build.sh build > /dev/null

source scripts/pack.sh
listed=$(production_files)
mapfile -t files <<< "$listed"
pack_release hi-mom "hi mom" "${files[@]}"
