#pragma once

// The Win32 operations the engine calls, implemented on SDL2.
// Types and constants are declared here; no platform header is used.

#include <cstdint>

typedef void (*PROC)(void);

// The address of an OpenGL entry point of the current context, or null when
// no context is current or the entry point does not exist.
PROC wglGetProcAddress(const char* name);
