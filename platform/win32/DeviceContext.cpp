/*
 * Resolves windows and device contexts through the window table; one without a record yields null,
 * 0 or FALSE.
 */
#include <SDL.h>

#include "WindowTable.h"

// Each window has one device context for its whole life.

HDC GetDC(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    return record ? record->deviceContext : nullptr;
}

int ReleaseDC(HWND window, HDC deviceContext) {
    WindowRecord* record = FindWindowRecord(window);
    return record && record->deviceContext == deviceContext ? 1 : 0;
}

BOOL SwapBuffers(HDC deviceContext) {
    WindowRecord* record = FindWindowRecord(FindWindowOfDeviceContext(deviceContext));
    // Only the window whose OpenGL context is current on this thread can be swapped.
    if (!record || SDL_GL_GetCurrentWindow() != record->window) return FALSE;
    SDL_GL_SwapWindow(record->window);
    return TRUE;
}
