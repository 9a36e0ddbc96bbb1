#!/usr/bin/env bash
# Runs the production (COMMAND...) in FOLDER, presses Escape in its window
# after a few seconds of playing, and exits with its status; non-zero also
# when no window came or the run went on to the end of its timeline. Needs a
# display, and no other window titled "hi mom" open meanwhile.
#
# Usage: scripts/escape-run.sh FOLDER COMMAND...
set -euo pipefail
folder=$1
shift
started=$(date +%s)
(cd "$folder" && exec timeout 120 "$@") &
pid=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^hi mom$' 2> /dev/null | head -1) || true
  [[ -n $window ]] && break
  kill -0 $pid 2> /dev/null || break
  sleep 0.1
done
if [[ -z $window ]]; then
  echo "escape-run: no window came" >&2
  wait $pid || true
  exit 1
fi
sleep 3
if ! kill -0 $pid 2> /dev/null; then
  status=0
  wait $pid || status=$?
  echo "escape-run: it ended with status $status before Escape" >&2
  exit 1
fi
xdotool windowfocus --sync "$window" key Escape
status=0
wait $pid || status=$?
seconds=$(($(date +%s) - started))
if ((seconds >= 33)); then
  echo "escape-run: it ran for ${seconds} s, to the end of its timeline" >&2
  exit 1
fi
exit $status
