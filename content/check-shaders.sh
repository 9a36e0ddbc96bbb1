#!/usr/bin/env bash
# Checks every shader of the production in DATA_DIR with glslangValidator,
# the reference GLSL front end: each file must compile for its stage as the
# language version it declares, so that drivers other than the one we run on
# accept it too.
#
# Usage: content/check-shaders.sh DATA_DIR
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 DATA_DIR" >&2
  exit 2
fi
if ! command -v glslangValidator > /dev/null; then
  echo "glslangValidator is missing: install glslang-tools (scripts/install-deps.sh)" >&2
  exit 1
fi

status=0
for name in Sobrel.vert Sobrel.frag Blit.vert Blit.frag Blur.frag Mix.frag VeskProc.vert VeskProc.frag; do
  if ! report=$(glslangValidator "$1/$name" 2>&1); then
    echo "Data/$name does not compile:" >&2
    echo "$report" >&2
    status=1
  fi
done
exit $status
