#!/usr/bin/env bash
# Renders the reference frames of tests/reference/ anew with the capture
# tool, after an intended change to the production's content. Look at the
# new pictures before committing them. They are rendered as the reference
# test renders them: with no display and Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j"$(nproc)" --target capture

while read -r time; do
  [[ -z "$time" || "$time" == \#* ]] && continue
  env -u DISPLAY LIBGL_ALWAYS_SOFTWARE=1 DEMO_NO_DIALOG=1 \
    build/bin/capture --at "$time" --png "tests/reference/$time.png" > /dev/null
  echo "tests/reference/$time.png"
done < tests/reference/times.txt
scripts/make-readme-picture.sh
