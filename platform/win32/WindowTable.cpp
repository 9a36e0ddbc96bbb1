/*
 * Holds the table of live windows, keyed by handle, and beside it the focus and foreground
 * handles. The map never moves its entries, so a record pointer outlasts the adding or removing of
 * other windows.
 */
#include "WindowTable.h"

#include <map>

#include "Handles.h"

namespace {

std::map<HWND, WindowRecord> windows;
HWND focus = nullptr;
HWND foreground = nullptr;

}  // namespace

HWND AddWindowRecord(SDL_Window* window, WNDPROC procedure, const std::string& classKey, DWORD style) {
    HWND handle = NewHandle<HWND>();
    // The device context handle is made with the record and serves as a second key to it.
    windows[handle] = WindowRecord{window, procedure, classKey, style, NewHandle<HDC>(), 0, 0, false, false};
    return handle;
}

WindowRecord* FindWindowRecord(HWND handle) {
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : &found->second;
}

HWND FindWindowOfSdl(Uint32 sdlWindowId) {
    for (const auto& [handle, record] : windows)
        if (record.window && SDL_GetWindowID(record.window) == sdlWindowId) return handle;
    return nullptr;
}

HWND FindWindowOfDeviceContext(HDC deviceContext) {
    for (const auto& [handle, record] : windows)
        if (record.deviceContext == deviceContext) return handle;
    return nullptr;
}

bool ClassHasWindows(const std::string& classKey) {
    // A window still being created counts too.
    for (const auto& entry : windows)
        if (entry.second.classKey == classKey) return true;
    return false;
}

std::vector<SDL_Window*> SdlWindows() {
    std::vector<SDL_Window*> found;
    for (const auto& entry : windows)
        if (entry.second.window) found.push_back(entry.second.window);
    return found;
}

void RemoveWindowRecord(HWND handle) {
    auto found = windows.find(handle);
    if (found == windows.end()) return;
    // Cleared so that neither handle names a removed window; no message is sent.
    if (focus == handle) focus = nullptr;
    if (foreground == handle) foreground = nullptr;
    SDL_DestroyWindow(found->second.window);
    windows.erase(found);
}

HWND KeyboardFocus() {
    return focus;
}

void SetKeyboardFocus(HWND handle) {
    focus = handle;
}

HWND Foreground() {
    return foreground;
}

void SetForeground(HWND handle) {
    foreground = handle;
}

LRESULT SendToProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = FindWindowRecord(handle);
    // The record is not touched after the call, since the procedure may have removed it.
    return record ? record->procedure(handle, message, wParam, lParam) : 0;
}
