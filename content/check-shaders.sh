#!/usr/bin/env bash
# Checks every shader program of the production in the current folder (the
# one holding Data/, and its scenes' shaders among them) with
# glslangValidator, the reference GLSL front end:
# each stage, as the production compiles it (the engine's sizes and the
# shared constants in front, written out by the capture tool), must compile
# for its stage as the language version it declares, so that drivers other
# than the one we run on accept it too.
#
# Usage: content/check-shaders.sh BIN_DIR   (BIN_DIR holds the capture tool)
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 BIN_DIR" >&2
  exit 2
fi
if ! command -v glslangValidator > /dev/null; then
  echo "glslangValidator is missing: install glslang-tools (scripts/install-deps.sh)" >&2
  exit 1
fi

sources=$(mktemp -d)
trap 'rm -rf "$sources"' EXIT
display=()
[[ -n ${DISPLAY:-} ]] || display=("$(dirname "$0")/../scripts/on-virtual-display.sh")
SDL_AUDIODRIVER=dummy "${display[@]}" "$1/capture" --shader-sources "$sources" > "$sources/programs.txt"

status=0
while IFS=: read -r number made_from; do
  for stage in vert frag; do
    # A scene of the settings is a fragment stage alone.
    [[ -f $sources/$number.$stage ]] || continue
    if ! report=$(glslangValidator "$sources/$number.$stage" 2>&1); then
      echo "The $stage stage of$made_from does not compile:" >&2
      echo "$report" >&2
      status=1
    fi
  done
done < "$sources/programs.txt"
exit $status
