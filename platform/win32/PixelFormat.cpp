#include "PixelFormat.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

#include "WindowTable.h"
#include "X11Visual.h"

namespace {

constexpr int onlyFormat = 1;

// On X, SDL would take the deepest depth buffer on offer (32 bits under
// Mesa); the window is given the visual of the exact format instead.
void RequestExactX11Visual() {
    static bool chosen = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (chosen || !driver || std::strcmp(driver, "x11") != 0) return;
    chosen = true;
    unsigned long visual = FindExactVisual();
    if (visual == 0) return;
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", visual);
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, text);
}

}  // namespace

void RequestPixelFormat() {
    RequestExactX11Visual();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// A context made without a profile or version is the compatibility profile
// of the highest version the driver has. On X it is also made on the
// window's own visual, where asking for a profile would make SDL pick a
// framebuffer configuration of its own.
void RequestCompatibilityContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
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
