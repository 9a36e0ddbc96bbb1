/*
 * Gives the default answers to messages and keeps the one user value of each window. The answers
 * steer the senders: TRUE to WM_NCCREATE lets creation go on, and TRUE to WM_SETTEXT makes
 * SetWindowTextA succeed.
 */
#include <SDL.h>

#include "WindowTable.h"

// The default handling of the messages the stand-in sends; every other
// message needs none and answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return TRUE;
        // The same procedure receives WM_DESTROY and WM_NCDESTROY before this call returns.
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETTEXT: {
            WindowRecord* record = FindWindowRecord(window);
            if (!record) return FALSE;
            const char* text = reinterpret_cast<const char*>(lParam);
            SDL_SetWindowTitle(record->window, text ? text : "");
            return TRUE;
        }
        default: return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    WindowRecord* record = FindWindowRecord(window);
    // A result of 0 can also mean that the slot held 0.
    if (!record || index != GWLP_USERDATA) return 0;
    LONG_PTR previous = record->userData;
    record->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    WindowRecord* record = FindWindowRecord(window);
    return record && index == GWLP_USERDATA ? record->userData : 0;
}
