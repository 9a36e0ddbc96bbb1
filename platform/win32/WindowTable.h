#pragma once

// The live windows of the stand-in, found by handle, by SDL window or by
// device context, and the one window with the keyboard focus.

#include <SDL.h>
#include <string>
#include <vector>

#include "Win32.h"

struct WindowRecord {
    SDL_Window* window;
    WNDPROC procedure;
    std::string classKey;
    DWORD style;
    HDC deviceContext;
    LONG_PTR userData;
    int pixelFormat;  // 0 until SetPixelFormat
    bool destroying;
};

HWND AddWindowRecord(SDL_Window* window, WNDPROC procedure, const std::string& classKey, DWORD style);
// Null for a handle that is not a live window. The record stays valid until
// the window is removed; do not keep it across a call into a window
// procedure, which may destroy the window.
WindowRecord* FindWindowRecord(HWND handle);
HWND FindWindowOfSdl(Uint32 sdlWindowId);
HWND FindWindowOfDeviceContext(HDC deviceContext);
bool ClassHasWindows(const std::string& classKey);
// The SDL windows of every live window.
std::vector<SDL_Window*> SdlWindows();

// Removes the window without sending it anything: its SDL window and the
// keyboard focus if it had it. Its queued messages are the caller's to drop.
void RemoveWindowRecord(HWND handle);

HWND KeyboardFocus();
void SetKeyboardFocus(HWND handle);

// Calls the window's procedure now, as Win32's sent messages do; 0 for a
// handle that is not a live window.
LRESULT SendToProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
