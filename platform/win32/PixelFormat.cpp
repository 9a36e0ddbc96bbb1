#include "PixelFormat.h"

#include <SDL.h>

#include "WindowTable.h"

namespace {

constexpr int onlyFormat = 1;

}  // namespace

void RequestPixelFormat() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void RequestCompatibilityContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

int ChoosePixelFormat(HDC deviceContext, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (!FindWindowOfDeviceContext(deviceContext) || !descriptor) return 0;
    if (descriptor->nSize != sizeof(PIXELFORMATDESCRIPTOR) || descriptor->nVersion != 1) return 0;
    return onlyFormat;
}

// As in Win32, a window's pixel format is set once.
BOOL SetPixelFormat(HDC deviceContext, int format, const PIXELFORMATDESCRIPTOR*) {
    WindowRecord* record = FindWindowRecord(FindWindowOfDeviceContext(deviceContext));
    if (!record || format != onlyFormat) return FALSE;
    if (record->pixelFormat != 0) return record->pixelFormat == format;
    record->pixelFormat = format;
    return TRUE;
}
