#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer
# configurations, and runs every test. OpenGL tests need a display, so the
# suite runs under a virtual X server. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
scripts/build.sh build-asan -DENGINE_SANITIZE=ON

export DEMO_NO_DIALOG=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

status=0
echo "== normal build =="
xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j2 || status=1
echo "== sanitizer build (unit tests) =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 -R '^unit\.' || status=1
exit $status
