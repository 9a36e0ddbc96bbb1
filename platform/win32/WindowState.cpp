/*
 * Changes how a window is shown, placed, titled and focused. Each change goes to the SDL window or
 * the window table, and the window's procedure is told by a message that is sent at once. That
 * procedure may destroy the window, so a record needed after a message is looked up again.
 */
#include <SDL.h>

#include "Geometry.h"
#include "Messages.h"
#include "WindowTable.h"

namespace {

bool IsVisible(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

// Either source is enough: the record's own flag holds without a window manager, and SDL's flag
// shows a window that was minimised by other means than ShowWindow.
bool IsMinimized(const WindowRecord& record) {
    return record.minimized || (SDL_GetWindowFlags(record.window) & SDL_WINDOW_MINIMIZED);
}

// Minimising and restoring ask the window manager; without one the window
// stays as it is on the screen, but the stand-in holds it as Win32 would.
void SetMinimized(HWND window, bool minimized) {
    // The window must be live; ShowWindow has just checked it.
    WindowRecord* record = FindWindowRecord(window);
    if (minimized)
        SDL_MinimizeWindow(record->window);
    else
        SDL_RestoreWindow(record->window);
    // Set before WM_SIZE is sent, so IsIconic already gives the new answer inside the procedure.
    record->minimized = minimized;
    if (minimized)
        SendToProcedure(window, WM_SIZE, SIZE_MINIMIZED, 0);
    else
        SendClientArea(window);
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return FALSE;
    SDL_Window* sdlWindow = record->window;
    bool wasVisible = IsVisible(sdlWindow);
    bool show = command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMINNOACTIVE || command == SW_RESTORE;
    // An unknown command changes nothing and only reports the visibility.
    if (!show && command != SW_HIDE) return wasVisible;
    if (show != wasVisible) SendToProcedure(window, WM_SHOWWINDOW, show, 0);
    record = FindWindowRecord(window);
    if (!record) return wasVisible;
    if (!show) {
        SDL_HideWindow(sdlWindow);
        return wasVisible;
    }
    SDL_ShowWindow(sdlWindow);
    if (command == SW_SHOWMINNOACTIVE)
        SetMinimized(window, true);
    else if (command != SW_SHOW && IsMinimized(*record))
        SetMinimized(window, false);
    return wasVisible;
}

BOOL IsIconic(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    return record && IsMinimized(*record);
}

BOOL SetForegroundWindow(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return FALSE;
    SDL_RaiseWindow(record->window);
    // Read before SetForeground, which would hide that no window was in front. The message goes
    // out last, so the procedure already finds itself in the foreground.
    bool programWasAway = !Foreground();
    SetForeground(window);
    if (programWasAway) SendToProcedure(window, WM_ACTIVATEAPP, TRUE, 0);
    return TRUE;
}

HWND GetForegroundWindow() {
    return Foreground();
}

HWND SetFocus(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    // Null is a valid request that takes the focus away from every window; only a handle that is
    // not live is turned down.
    if (window && !record) return nullptr;
    HWND previous = KeyboardFocus();
    if (window == previous) return previous;
    // Sent while the old window still counts as the focus.
    if (previous) SendToProcedure(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    SetKeyboardFocus(window);
    record = FindWindowRecord(window);
    if (record) {
        SDL_SetWindowInputFocus(record->window);
        SendToProcedure(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!FindWindowRecord(window)) return FALSE;
    // The result is the procedure's own answer, so a procedure that returns 0 makes the call fail.
    return SendToProcedure(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

// The SDL window takes the client area inside the style's frame; a
// fullscreen window keeps the size of its display mode. WM_SIZE and WM_MOVE
// then report what the window really has.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    WindowRecord* record = FindWindowRecord(window);
    if (!record) return FALSE;
    SDL_Window* sdlWindow = record->window;
    Frame frame = FrameOf(record->style);
    // SDL places the client area, so an outer x of 100 with a left frame of 4 becomes 104.
    SDL_SetWindowPosition(sdlWindow, ClampPosition(1LL * x + frame.left), ClampPosition(1LL * y + frame.top));
    SDL_SetWindowSize(sdlWindow, ClampSize(1LL * width - frame.left - frame.right),
                      ClampSize(1LL * height - frame.top - frame.bottom));
    SendClientArea(window);
    return TRUE;
}
