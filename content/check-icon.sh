#!/usr/bin/env bash
# Draws the icon again with the generator built in BIN_DIR and checks that it
# equals the committed ICON.
#
# Usage: content/check-icon.sh BIN_DIR ICON
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 BIN_DIR ICON" >&2
  exit 2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$1/icon-generator" "$scratch/demo.ico"
if ! cmp -s "$scratch/demo.ico" "$2"; then
  echo "$2 differs from what the icon generator makes; run scripts/make-data.sh" >&2
  exit 1
fi
