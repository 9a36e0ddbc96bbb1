#!/usr/bin/env bash
# Makes both release archives, unpacks each into an empty folder and runs
# the production from there as a user would. The Linux one runs in a
# minimal Debian 12 root (made once under build-release/) that has nothing
# but an X server and Mesa's OpenGL driver: `ldd demo` there must list only
# glibc, libGL and libX11 with what they load themselves, it must ask for
# glibc 2.31 at most, and it plays to its end with status 0, then again until
# Escape. The Windows one plays under Wine until Escape. Exits non-zero on
# any failure. Needs root (chroot and bind mounts).
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} ]]; then
  exec scripts/on-virtual-display.sh "$0" "$@"
fi
scripts/release.sh
source scripts/lib/wine-env.sh
source scripts/lib/root-mounts.sh
root=$(scripts/debian-root.sh bookworm build-release/bookworm-root xvfb libgl1 libgl1-mesa-dri libx11-6)
unpacked=$(mktemp -d)
xserver=""
cleanup() {
  if [[ -n $xserver ]]; then
    kill "$xserver" 2> /dev/null || true
    wait "$xserver" 2> /dev/null || true
  fi
  root_unmount
  rm -rf "$unpacked" "$root/release"
}
trap cleanup EXIT

failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
  else
    echo "FAIL $name"
    failed=1
  fi
}

# What demo may load of the system: glibc's libraries, libGL with glvnd's
# parts, and libX11 with the X protocol libraries under it.
allowed='^(linux-vdso\.so\.1|ld-linux-x86-64\.so\.2|lib(c|m|dl|pthread|rt)\.so\.[0-9]+|libGL\.so\.1|libGLX\.so\.0|libGLdispatch\.so\.0|libX11\.so\.6|libxcb\.so\.1|libXau\.so\.6|libXdmcp\.so\.6|libbsd\.so\.0|libmd\.so\.0)$'
only_allowed_libraries() {
  local listing status=0 name
  listing=$(chroot "$root" ldd /release/hi-mom-linux-x86_64/demo) || return 1
  echo "$listing"
  while read -r name _; do
    name=${name##*/}
    if [[ ! $name =~ $allowed ]]; then
      echo "not allowed: $name" >&2
      status=1
    fi
  done <<< "$listing"
  if grep -q 'not found' <<< "$listing"; then
    echo "missing from a system without them: $(grep 'not found' <<< "$listing" | awk '{print $1}' | tr '\n' ' ')" >&2
    status=1
  fi
  return $status
}

glibc_at_most_2_31() {
  local newest
  newest=$(objdump -T "$root/release/hi-mom-linux-x86_64/demo" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -1)
  echo "demo asks for glibc $newest"
  [[ $(printf '%s\n' "$newest" 2.31 | sort -V | tail -1) == 2.31 ]]
}

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root DISPLAY=":$display" \
    SDL_AUDIODRIVER=dummy DEMO_NO_DIALOG=1 /bin/sh -c 'cd /release/hi-mom-linux-x86_64 && exec "$@"' sh "$@"
}

plays_to_its_end() {
  in_root timeout 120 ./demo
}

rm -rf "$root/release"
mkdir -p "$root/release" "$unpacked/windows"
tar -C "$root/release" -xzf dist/hi-mom-linux-x86_64.tar.gz
unzip -q dist/hi-mom-windows-x64.zip -d "$unpacked/windows"

root_mount "$root"
# The root's own X server, on the first free display; escape-run.sh finds
# the window from outside through the server's abstract socket.
chroot "$root" Xvfb -displayfd 3 -screen 0 1280x720x24 -noreset -nolisten tcp 3> "$unpacked/display" 2> "$unpacked/xvfb.log" &
xserver=$!
for _ in $(seq 1 100); do
  [[ -s $unpacked/display ]] && break
  sleep 0.1
done
display=$(cat "$unpacked/display")
[[ -n $display ]] || { cat "$unpacked/xvfb.log" >&2; exit 1; }

check "Linux archive needs only glibc, libGL and libX11" only_allowed_libraries
check "Linux archive runs on glibc 2.31" glibc_at_most_2_31
check "Linux archive plays to its end in a minimal Debian 12" plays_to_its_end
export -f in_root
export root display
check "Linux archive ends on Escape in a minimal Debian 12" \
  env DISPLAY=":$display" scripts/escape-run.sh . bash -c 'in_root ./demo'
check "Windows archive unpacks and runs under Wine" \
  scripts/escape-run.sh "$unpacked/windows/hi-mom-windows-x64" wine ./demo.exe 2> /dev/null
# The Windows archive as a Windows user meets it: README.txt beside
# demo.exe, and the executable's own identity, kept through the strip.
windows_folder=$unpacked/windows/hi-mom-windows-x64
readme_for_windows_users() {
  local readme=$windows_folder/README.txt
  [[ -f $readme ]] && grep -q 'double-click demo.exe' "$readme" && grep -q 'Escape ends it' "$readme" &&
    grep -q '"Fatal Error"' "$readme" && grep -q 'Windows protected your PC' "$readme" && grep -q $'\r$' "$readme" &&
    grep -q '"Unblock"' "$readme" && grep -q "Smart App Control" "$readme" && grep -q 'ANTIVIRUS' "$readme"
}
check "Windows archive holds README.txt for Windows users" readme_for_windows_users
pass() { echo "PASS $1"; }
fail() { echo "FAIL $1: $2"; failed=1; }
source scripts/lib/windows-identity.sh
source scripts/lib/pack.sh
check_windows_identity "$windows_folder/demo.exe" "released demo.exe"

# Another production's release, the example's, from the builds just made:
# each archive holds demo, a README.txt that starts with its title and
# length, and the files the production loads, no others.
artists_release_holds_what_is_loaded() {
  local loaded listing dist=examples/hi-dad/dist
  scripts/release.sh hi-dad examples/hi-dad > "$unpacked/release.log" 2>&1 || { cat "$unpacked/release.log" >&2; return 1; }
  loaded=$(cd examples/hi-dad && production_files "$OLDPWD/build/bin/capture") || return 1
  expected() { { printf '%s\n' "$1/$2" "$1/README.txt"; sed "s|^|$1/|" <<< "$loaded"; } | sort; }
  listing=$(tar -tzf $dist/hi-dad-linux-x86_64.tar.gz | grep -v '/$' | sort)
  diff <(expected hi-dad-linux-x86_64 demo) <(echo "$listing") >&2 || return 1
  listing=$(unzip -Z1 $dist/hi-dad-windows-x64.zip | grep -v '/$' | sort)
  diff <(expected hi-dad-windows-x64 demo.exe) <(echo "$listing") >&2 || return 1
  tar -xzOf $dist/hi-dad-linux-x86_64.tar.gz hi-dad-linux-x86_64/README.txt | head -1 | grep -q '^hi dad: .*, 8 seconds' &&
    unzip -p $dist/hi-dad-windows-x64.zip hi-dad-windows-x64/README.txt | head -1 | grep -q '^hi dad: .*, 8 seconds'
}
check "An artist's release holds only what the production loads" artists_release_holds_what_is_loaded
exit $failed
