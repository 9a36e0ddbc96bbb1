# Sourced by the scripts that run the Windows build under Wine: one prefix
# under the build folder, made on first use (about 30 s), and quiet runs;
# copy_prefix FOLDER makes FOLDER/wine, a copy of it for settings of one
# test's own (FOLDER on the prefix's file system: the copy links).
# Wine's sound driver is left out: there is no sound card here, and its
# probing would only print ALSA's complaints.
export WINEPREFIX="$PWD/build-windows/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Making the Wine prefix in $WINEPREFIX"
  # It fails to start the 32-bit helpers, which are not installed; the
  # 64-bit prefix is whole all the same.
  wineboot --init > /dev/null 2>&1 || true
  wineserver --wait
fi

# Hard links: the prefix's 700 MB of system files are only read. The
# registry files, which the wineserver rewrites, are copies.
copy_prefix() {
  cp -al "$WINEPREFIX" "$1/wine"
  cp --remove-destination "$WINEPREFIX"/*.reg "$1/wine/"
}
