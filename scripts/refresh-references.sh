#!/usr/bin/env bash
# Renders the reference frames of tests/reference/ anew with the capture
# tool, after an intended change to the production's content. Look at the
# new pictures before committing them. They are rendered under a virtual X
# server, with Mesa's software renderer, as the tests render them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j"$(nproc)" --target capture

export DEMO_NO_DIALOG=1
while read -r time; do
  [[ -z "$time" || "$time" == \#* ]] && continue
  xvfb-run -a -s "-screen 0 1280x720x24" build/bin/capture --at "$time" --png "tests/reference/$time.png" > /dev/null
  echo "tests/reference/$time.png"
done < tests/reference/times.txt
