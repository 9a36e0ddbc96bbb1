#!/usr/bin/env bash
# Installs what is missing, builds, and plays the production from the
# folder that holds Data/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [[ ! -x build/bin/demo ]]; then
  echo "The production executable is not part of the build yet; the engine and its tests were built."
  exit 0
fi
exec build/bin/demo
