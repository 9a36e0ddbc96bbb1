#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer
# configurations, and runs every test; then the Windows build's tests under
# Wine and the release archives' test. OpenGL tests need a display, so the
# suite runs under a virtual X server. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
scripts/build.sh build-asan -DENGINE_SANITIZE=ON

export DEMO_NO_DIALOG=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# One virtual X server for each suite.
xvfb=(scripts/on-virtual-display.sh)

status=0
echo "== normal build =="
"${xvfb[@]}" ctest --test-dir build --output-on-failure -j2 || status=1
echo "== sanitizer build =="
# The same options reach every test program and every program the end-to-end
# tests start. Leak suppressions cover only the system's own libraries (see
# tests/lsan.supp). Mesa renders with softpipe: llvmpipe's generated code
# leaves allocations LeakSanitizer cannot attribute to any library. The
# shader cache stays off so that its worker thread is not running at exit.
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
MESA_SHADER_CACHE_DISABLE=true GALLIUM_DRIVER=softpipe \
  "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure -j2 || status=1
scripts/test-windows.sh || status=1
echo "== release archives =="
scripts/test-release.sh || status=1
exit $status
