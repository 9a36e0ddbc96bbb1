#pragma once

// The live windows of the stand-in, found by handle, by SDL window or by
// device context, the one window with the keyboard focus and the one in
// front.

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
    bool minimized;  // by ShowWindow; a window manager may not show it so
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

// Removes the window without sending it anything: its SDL window, and the
// keyboard focus and the foreground if it had them. Its queued messages are
// the caller's to drop.
void RemoveWindowRecord(HWND handle);

HWND KeyboardFocus();
void SetKeyboardFocus(HWND handle);

// The foreground window, null while another program is in front.
HWND Foreground();
void SetForeground(HWND handle);

// Calls the window's procedure now, as Win32's sent messages do; 0 for a
// handle that is not a live window.
LRESULT SendToProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
