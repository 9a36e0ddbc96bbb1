#pragma once

// Helpers for the window and Win32 stand-in tests: a Window that shows its
// fields and the messages it handled, and SDL events aimed at a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Window.h"
#include "WindowTable.h"

constexpr DWORD productionStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class ProbeWindow : public Window {
public:
    HWND Handle() const { return handle; }
    int X() const { return x; }
    int Y() const { return y; }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        handled.push_back(message);
        return Window::HandleMessage(window, message, wParam, lParam);
    }

    std::vector<UINT> handled;
};

inline SDL_Window* SdlWindowOf(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    return record ? record->window : nullptr;
}

inline void PushWindowEvent(HWND window, Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SdlWindowOf(window));
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void PushKey(HWND window, SDL_Keycode key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window ? SDL_GetWindowID(SdlWindowOf(window)) : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Takes a waiting quit message; its exit code, or -1 when none waits.
inline int TakeQuitCode() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
    return static_cast<int>(message.wParam);
}
