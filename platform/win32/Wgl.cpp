#include "Win32.h"

#include <SDL.h>

PROC wglGetProcAddress(const char* name) {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}
