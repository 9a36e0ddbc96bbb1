#!/usr/bin/env bash
# Builds both platforms and writes the release archives of the repository's
# production, dist/hi-mom-linux-x86_64.tar.gz and dist/hi-mom-windows-x64.zip,
# with scripts/pack.sh. An artist's release of only what the production
# loads, under a name of its own, is scripts/release.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-release.sh
scripts/build-windows.sh

source scripts/pack.sh
# Every file of Data/ but the track tool's list of what it wrote.
mapfile -t files < <(find Data -type f ! -name tracks.written | sort)
pack_release hi-mom "hi mom" "${files[@]}"
