#pragma once

#include "Win32.h"

// Drops every queued message of a window that is going away.
void DiscardMessagesOf(HWND window);

// Both 16-bit halves of a message parameter, the way Win32 packs them.
LPARAM MakeLParam(int low, int high);

// Sends WM_SIZE and WM_MOVE with the client area the window really has.
void SendClientArea(HWND window);
