# Sourced by the scripts that test a Windows demo.exe: rows about what
# Windows reads from the executable before it runs a line of it. Needs the
# caller's `pass` and `fail`, Wine's environment (scripts/lib/wine-env.sh) and
# build-windows/bin/executable_facts.exe.

# The DLLs demo.exe may import: those every Windows ships. A build that
# lost its static linking imports the C++ runtime's (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll), which Windows does not have.
windows_dlls="GDI32.dll GLU32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll SHLWAPI.dll USER32.dll WINMM.dll"

# Rows for EXE, named with LABEL: a GUI program, with a manifest that makes
# it aware of each monitor's scale and of long paths and names the supported
# versions of Windows, the version resource, the icon, the two exported values that
# ask for the fast GPU, and imports from Windows' own DLLs only.
check_windows_identity() {
  local exe=$1 label=$2
  local subsystem facts manifest imports foreign
  subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | grep '^Subsystem' || true)
  if [[ $subsystem == *"(Windows GUI)"* ]]; then
    pass "$label: the PE header says GUI"
  else
    fail "$label: the PE header says GUI" "$subsystem"
  fi
  facts=$(wine build-windows/bin/executable_facts.exe "$exe" 2> /dev/null | tr -d '\r') || true
  manifest=$(sed -n '/^manifest:$/,$p' <<< "$facts")
  if grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<< "$manifest" && grep -q '<dpiAware[^>]*>true/pm<' <<< "$manifest" &&
    grep -q '<longPathAware[^>]*>true<' <<< "$manifest" && [[ $(grep -c '<supportedOS Id=' <<< "$manifest") == 4 ]]; then
    pass "$label: the manifest names PerMonitorV2, dpiAware, longPathAware and 4 supported versions"
  else
    fail "$label: the manifest" "${manifest:-none}"
  fi
  if grep -qx 'product: hi mom' <<< "$facts" && grep -qx 'file version: 1.0.0.0' <<< "$facts" &&
    grep -qx 'icon: yes' <<< "$facts"; then
    pass "$label: the version resource reads \"hi mom\" 1.0.0.0, with the icon"
  else
    fail "$label: the version resource and the icon" "$(sed '/^manifest:$/,$d' <<< "$facts")"
  fi
  if grep -qx 'export NvOptimusEnablement: 1' <<< "$facts" &&
    grep -qx 'export AmdPowerXpressRequestHighPerformance: 1' <<< "$facts"; then
    pass "$label: NvOptimusEnablement and AmdPowerXpressRequestHighPerformance exported as 1"
  else
    fail "$label: the GPU exports" "$(grep '^export' <<< "$facts")"
  fi
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -f | paste -sd' ')
  foreign=$(comm -23 <(tr ' ' '\n' <<< "$imports" | sort) <(tr ' ' '\n' <<< "$windows_dlls" | sort) | paste -sd' ')
  if [[ -n $imports && -z $foreign ]]; then
    pass "$label: imports only DLLs Windows ships ($imports)"
  else
    fail "$label: imports only DLLs Windows ships" "${foreign:-no imports read}"
  fi
}
