# Sourced by scripts that run programs in a Debian root made by
# scripts/debian-root.sh. root_mount ROOT [DIR...] binds /proc, /dev and
# each DIR (read-only when given as DIR:ro) at the same path inside ROOT;
# root_unmount undoes every mount made so far, the last first. Put
# root_unmount in the script's EXIT trap, so that a failed or interrupted
# run leaves nothing of the system mounted inside the root.
root_mounts=()

root_mount() {
  local root=$1 dir point
  shift
  for dir in /proc /dev "$@"; do
    point=$root${dir%:ro}
    mkdir -p "$point"
    mount --bind "${dir%:ro}" "$point"
    root_mounts+=("$point")
    if [[ $dir == *:ro ]]; then
      mount -o remount,bind,ro "$point"
    fi
  done
}

root_unmount() {
  local index
  for ((index = ${#root_mounts[@]} - 1; index >= 0; index--)); do
    umount "${root_mounts[index]}" || umount --lazy "${root_mounts[index]}" \
      || echo "Could not unmount ${root_mounts[index]}" >&2
  done
  root_mounts=()
}
