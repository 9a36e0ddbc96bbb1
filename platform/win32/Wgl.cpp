/*
 * Implements the WGL context calls on top of SDL's. Callers hold handles that the contexts map
 * turns into SDL contexts, while device contexts lead through the window table to an SDL window. A
 * window needs its pixel format set before a context can be made for it or made current on it.
 * Function lookup depends on the current context and on the list of hidden names.
 */
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <map>

#include "EntryPointSources.h"
#include "Handles.h"
#include "LibraryPinning.h"
#include "PixelFormat.h"
#include "ProcAddressSeam.h"
#include "WindowTable.h"

namespace {

// Holds the contexts made by wglCreateContext and not yet deleted; a handle missing here is
// refused.
std::map<HGLRC, SDL_GLContext> contexts;
std::vector<std::string> hiddenNames;

bool IsHidden(const char* name) {
    return std::find(hiddenNames.begin(), hiddenNames.end(), name) != hiddenNames.end();
}

const char* WINAPI GetExtensionsString() {
    return "WGL_EXT_swap_control";
}

// Mesa's GLX under Xvfb cannot set it, and the interval stays 0; its EGL,
// without a display, can.
BOOL WINAPI SwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

// The stand-in's own WGL extension entry points.
PROC WglExtensionProc(const char* name) {
    if (std::strcmp(name, "wglGetExtensionsStringEXT") == 0) return reinterpret_cast<PROC>(GetExtensionsString);
    if (std::strcmp(name, "wglSwapIntervalEXT") == 0) return reinterpret_cast<PROC>(SwapInterval);
    return nullptr;
}

}  // namespace

// SDL makes a new context current; Win32 does not, so the context that was
// current before is made current again.
HGLRC wglCreateContext(HDC deviceContext) {
    WindowRecord* record = FindWindowRecord(FindWindowOfDeviceContext(deviceContext));
    if (!record || record->pixelFormat == 0) return nullptr;
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // SDL reads these attributes when it creates the context, so they must be set first.
    RequestCompatibilityContext();
    SDL_GLContext context = SDL_GL_CreateContext(record->window);
    // This runs before the failure check, so the earlier state returns either way. If nothing was
    // current, both values are null and the new context is released.
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    if (!context) return nullptr;
    PinLoadedLibraries();
    HGLRC handle = NewHandle<HGLRC>();
    contexts[handle] = context;
    return handle;
}

BOOL wglMakeCurrent(HDC deviceContext, HGLRC renderContext) {
    // A null context releases the current one, whatever the device context is.
    if (!renderContext) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    auto context = contexts.find(renderContext);
    WindowRecord* record = FindWindowRecord(FindWindowOfDeviceContext(deviceContext));
    if (context == contexts.end() || !record || record->pixelFormat == 0) return FALSE;
    return SDL_GL_MakeCurrent(record->window, context->second) == 0;
}

BOOL wglDeleteContext(HGLRC renderContext) {
    auto context = contexts.find(renderContext);
    if (context == contexts.end()) return FALSE;
    SDL_GL_DeleteContext(context->second);
    contexts.erase(context);
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    // A current context that was not made through wglCreateContext has no handle here and gives
    // null.
    for (const auto& [handle, context] : contexts)
        if (current && context == current) return handle;
    return nullptr;
}

PROC wglGetProcAddress(const char* name) {
    if (!name || !SDL_GL_GetCurrentContext() || IsHidden(name)) return nullptr;
    // The extension functions come before the table check, because the table has no "wgl" names
    // and would refuse them.
    if (PROC extension = WglExtensionProc(name)) return extension;
    if (!CurrentContextProvides(name)) return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}

void HideProcAddresses(const std::vector<std::string>& names) {
    // The new list replaces the old one, so names hidden earlier become visible again unless
    // repeated.
    hiddenNames = names;
}
