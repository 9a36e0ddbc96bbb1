# Sourced by the scripts that run the Windows build under Wine: one prefix
# under the build folder, made on first use (about 30 s), and quiet runs.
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
