#!/usr/bin/env bash
# Regenerates the data into a scratch folder with the generators built in
# BIN_DIR and checks that every file equals the committed one in DATA_DIR:
# what the generators make, or its replacement from content/overrides/.
# GENERATE is the script that makes it, content/generate.sh unless given
# (content/generate-hi-dad.sh for the example production's).
#
# Usage: content/check-data.sh BIN_DIR DATA_DIR [GENERATE]
set -euo pipefail
if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 BIN_DIR DATA_DIR [GENERATE]" >&2
  exit 2
fi
shopt -s nullglob
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"${3:-$(dirname "$0")/generate.sh}" "$1" "$scratch"

status=0
for file in "$scratch"/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$2/$name"; then
    if [[ -e "$(dirname "$0")/overrides/$name" ]]; then
      echo "Data/$name differs from content/overrides/$name; run scripts/make-data.sh" >&2
    else
      echo "Data/$name differs from what the generators make; run scripts/make-data.sh" >&2
    fi
    status=1
  fi
done
# A track taken out of the sheet must not live on in Data/.
for file in "$2"/_*.track; do
  name=$(basename "$file")
  if [[ ! -e "$scratch/$name" ]]; then
    echo "Data/$name is not on the track sheet; run scripts/make-data.sh and remove it" >&2
    status=1
  fi
done
exit $status
