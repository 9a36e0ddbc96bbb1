#!/usr/bin/env bash
# Runs a command on a virtual X server of the production's screen size, for
# machines without a display: scripts/on-virtual-display.sh COMMAND [ARGS...]
# Its exit status is the command's. -noreset: by default the server resets
# whenever its last client disconnects, and a program connecting during the
# reset is refused, so a test that opens its window just as another test's
# window closes would fail for nothing.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$@"
