#include "Messages.h"

#include <SDL.h>
#include <algorithm>
#include <deque>

#include "Keyboard.h"
#include "WindowTable.h"

// The thread's message queue. SDL events become messages here, outside any
// SDL callback, so a window procedure runs only inside DispatchMessageA (or a
// sending call) and an exception it raises travels to that caller.

namespace {

std::deque<MSG> queue;
bool quitPosted = false;
int quitCode = 0;

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{window, message, wParam, lParam, timeGetTime(), POINT{0, 0}};
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue.push_back(MakeMessage(window, message, wParam, lParam));
}

void PostClientSize(HWND window, WPARAM kind) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(FindWindowRecord(window)->window, &width, &height);
    Post(window, WM_SIZE, kind, MakeLParam(width, height));
}

// WM_ACTIVATEAPP (FALSE) when the focus leaves the window in front, and
// (TRUE) when it comes to a window while none of the program's was in front.
// The production has one window; between two windows of one program, Win32
// would send neither.
void FollowFocus(HWND window, bool gained) {
    if (gained && Foreground() != window) {
        bool programWasAway = !Foreground();
        SetForeground(window);
        if (programWasAway) Post(window, WM_ACTIVATEAPP, TRUE, 0);
    } else if (!gained && Foreground() == window) {
        SetForeground(nullptr);
        Post(window, WM_ACTIVATEAPP, FALSE, 0);
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    HWND window = FindWindowOfSdl(event.windowID);
    if (!window) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED: Post(window, WM_MOVE, 0, MakeLParam(event.data1, event.data2)); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Post(window, WM_SIZE, SIZE_RESTORED, MakeLParam(event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED: Post(window, WM_SIZE, SIZE_MINIMIZED, 0); break;
        case SDL_WINDOWEVENT_MAXIMIZED: PostClientSize(window, SIZE_MAXIMIZED); break;
        case SDL_WINDOWEVENT_RESTORED: PostClientSize(window, SIZE_RESTORED); break;
        case SDL_WINDOWEVENT_CLOSE: Post(window, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: FollowFocus(window, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: FollowFocus(window, false); break;
        default: break;
    }
}

// Key messages go to the window SDL names, or to the focus window when the
// event names none of ours.
void TranslateKeyEvent(const SDL_KeyboardEvent& event) {
    int virtualKey = VirtualKeyOf(event.keysym.sym);
    HWND window = FindWindowOfSdl(event.windowID);
    if (!window) window = KeyboardFocus();
    if (virtualKey == 0 || !window) return;
    // Repeat count 1; bit 30: the key was down before; bit 31: released.
    DWORD flags = 1;
    if (event.repeat || event.type == SDL_KEYUP) flags |= 1u << 30;
    if (event.type == SDL_KEYUP) flags |= 1u << 31;
    Post(window, event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), flags);
}

void TakeSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_WINDOWEVENT) TranslateWindowEvent(event.window);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) TranslateKeyEvent(event.key);
    }
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// The character a key types, or 0. Letters follow Shift and Caps Lock.
char CharacterOf(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        SDL_Keymod modifiers = SDL_GetModState();
        bool upper = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
        return static_cast<char>(upper ? virtualKey : virtualKey - 'A' + 'a');
    }
    if (virtualKey >= '0' && virtualKey <= '9') return static_cast<char>(virtualKey);
    switch (virtualKey) {
        case VK_BACK: return '\b';
        case VK_TAB: return '\t';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return '\x1b';
        case VK_SPACE: return ' ';
        default: return 0;
    }
}

}  // namespace

LPARAM MakeLParam(int low, int high) {
    return static_cast<LPARAM>((static_cast<DWORD>(low) & 0xFFFF) | ((static_cast<DWORD>(high) & 0xFFFF) << 16));
}

void SendClientArea(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(record->window, &x, &y);
    SDL_GetWindowSize(record->window, &width, &height);
    SendToProcedure(window, WM_SIZE, SIZE_RESTORED, MakeLParam(width, height));
    SendToProcedure(window, WM_MOVE, 0, MakeLParam(x, y));
}

void DiscardMessagesOf(HWND window) {
    queue.erase(std::remove_if(queue.begin(), queue.end(), [window](const MSG& queued) { return queued.hwnd == window; }),
                queue.end());
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!message) return FALSE;
    TakeSdlEvents();
    auto found = std::find_if(queue.begin(), queue.end(), [&](const MSG& queued) {
        return (!window || queued.hwnd == window) && InRange(queued.message, filterMin, filterMax);
    });
    if (found != queue.end()) {
        *message = *found;
        if (removeFlags & PM_REMOVE) queue.erase(found);
        return TRUE;
    }
    // As in Win32, the quit message comes only when nothing else matches,
    // and only to a query for the whole thread.
    if (quitPosted && !window && InRange(WM_QUIT, filterMin, filterMax)) {
        *message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        if (removeFlags & PM_REMOVE) quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    if (!message || message->message != WM_KEYDOWN) return FALSE;
    char character = CharacterOf(message->wParam);
    if (character == 0) return FALSE;
    queue.push_front(MakeMessage(message->hwnd, WM_CHAR, static_cast<unsigned char>(character), message->lParam));
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return SendToProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}
