#!/usr/bin/env bash
# Makes both release archives, unpacks each into an empty folder and runs
# the production from there as a user would (the Windows one under Wine):
# a few seconds of playing, then Escape, status 0. Exits non-zero on any
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi
scripts/package.sh
source scripts/wine-env.sh
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

failed=0
mkdir "$unpacked/linux" "$unpacked/windows"
tar -C "$unpacked/linux" -xzf dist/hi-mom-linux-x86_64.tar.gz
unzip -q dist/hi-mom-windows-x64.zip -d "$unpacked/windows"

if SDL_AUDIODRIVER=dummy DEMO_NO_DIALOG=1 scripts/escape-run.sh "$unpacked/linux/hi-mom-linux-x86_64" ./demo; then
  echo "PASS Linux archive unpacks and runs"
else
  echo "FAIL Linux archive unpacks and runs"
  failed=1
fi
if scripts/escape-run.sh "$unpacked/windows/hi-mom-windows-x64" wine ./demo.exe 2> /dev/null; then
  echo "PASS Windows archive unpacks and runs under Wine"
else
  echo "FAIL Windows archive unpacks and runs under Wine"
  failed=1
fi
# The Windows archive as a Windows user meets it: README.txt beside
# demo.exe, and the executable's own identity, kept through the strip.
pass() { echo "PASS $1"; }
fail() { echo "FAIL $1: $2"; failed=1; }
windows_folder=$unpacked/windows/hi-mom-windows-x64
readme=$windows_folder/README.txt
if [[ -f $readme ]] && grep -q 'double-click demo.exe' "$readme" && grep -q 'Escape ends it' "$readme" &&
  grep -q '"Fatal Error"' "$readme" && grep -q 'Windows protected your PC' "$readme" && grep -q $'\r$' "$readme"; then
  pass "Windows archive holds README.txt for Windows users"
else
  fail "Windows archive holds README.txt for Windows users" "missing, or without the start, Escape, the box or SmartScreen"
fi
source scripts/windows-identity.sh
check_windows_identity "$windows_folder/demo.exe" "released demo.exe"
exit $failed
