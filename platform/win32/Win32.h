#pragma once

// The Win32 operations the engine calls, implemented on SDL2.
// Types and constants are declared here; no platform header is used.

#include <cstdint>

typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int BOOL;

typedef void (*PROC)(void);

// The address of an OpenGL entry point of the current context, or null when
// no context is current or the entry point does not exist.
PROC wglGetProcAddress(const char* name);

// Suspends the calling thread for about the given milliseconds.
void Sleep(DWORD milliseconds);

// Milliseconds of a monotonic clock, as an unsigned 32-bit count that wraps.
DWORD timeGetTime();
