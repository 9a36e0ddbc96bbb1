#pragma once

// In the AddressSanitizer build: keeps every shared library loaded now
// mapped until the process ends. See LibraryPinning.cpp.
void PinLoadedLibraries();
