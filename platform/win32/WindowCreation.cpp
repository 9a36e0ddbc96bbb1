/*
 * Makes windows and takes them down again. A window gets its table record before it has an SDL
 * window, because its procedure is asked for size limits first and messages find the procedure
 * through the record. The SDL window is then made at the allowed size and handed to the record,
 * and the creation messages follow. If a step fails or the procedure refuses or raises, the record
 * and the SDL window go again and no handle is returned.
 */
#include <SDL.h>
#include <algorithm>

#include "Background.h"
#include "Classes.h"
#include "Display.h"
#include "Geometry.h"
#include "LibraryPinning.h"
#include "Messages.h"
#include "PixelFormat.h"
#include "Video.h"
#include "WindowTable.h"

namespace {

// A window that goes takes its queued messages with it.
void RemoveWindow(HWND handle) {
    DiscardMessagesOf(handle);
    RemoveWindowRecord(handle);
}

struct Placement {
    bool fullscreen;
    int x;  // client area, or SDL's default position
    int y;
    int width;
    int height;
};

// The smallest size is the frame plus one pixel, so the client area cannot vanish: with 4 pixels
// on the left and 4 on the right the least outer width is 9.
MINMAXINFO DefaultLimits(DWORD style) {
    Frame frame = FrameOf(style);
    MINMAXINFO limits = {};
    limits.ptMaxSize = POINT{coordinateLimit, coordinateLimit};
    limits.ptMaxPosition = POINT{-frame.left, -frame.top};
    limits.ptMinTrackSize = POINT{frame.left + frame.right + 1, frame.top + frame.bottom + 1};
    limits.ptMaxTrackSize = POINT{coordinateLimit, coordinateLimit};
    return limits;
}

// Turns the outer rectangle into the client area SDL works with: a width of 808 inside a frame of
// 4 and 4 gives 800. The 1LL makes the sums 64-bit, so extreme coordinates cannot overflow before
// they are clamped. A default x makes y default too, whatever y holds.
Placement Place(DWORD style, int x, int y, int width, int height) {
    if (CoversChosenMode(style, x, y, width, height)) return Placement{true, 0, 0, width, height};
    Frame frame = FrameOf(style);
    bool defaultPosition = x == CW_USEDEFAULT;
    return Placement{
        false,
        defaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : ClampPosition(1LL * x + frame.left),
        defaultPosition ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : ClampPosition(1LL * y + frame.top),
        ClampSize(1LL * width - frame.left - frame.right),
        ClampSize(1LL * height - frame.top - frame.bottom),
    };
}

// Windows with a caption get the window manager's decorations; a sizing
// frame makes them resizable.
SDL_Window* MakeSdlWindow(LPCSTR title, DWORD style, const Placement& placement, HBRUSH background) {
    // The window stays hidden until ShowWindow.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; WS_BORDER alone
    // still gives a borderless window.
    if (!placement.fullscreen && (style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    RequestPixelFormat();
    SDL_Window* window =
        SDL_CreateWindow(title ? title : "", placement.x, placement.y, placement.width, placement.height, flags);
    if (!window) return nullptr;
    PinLoadedLibraries();
    SetBackground(window, background);
    if (placement.fullscreen && SDL_SetWindowDisplayMode(window, ChosenDisplayMode()) != 0) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

// WM_NCCREATE answered 0 or WM_CREATE answered -1: the procedure refused.
bool SendCreationMessages(HWND handle, CREATESTRUCTA& creation) {
    LPARAM creationParameter = reinterpret_cast<LPARAM>(&creation);
    // DefWindowProcA answers TRUE here, so a procedure that passes the message on lets creation
    // continue.
    if (!SendToProcedure(handle, WM_NCCREATE, 0, creationParameter)) return false;
    if (SendToProcedure(handle, WM_CREATE, 0, creationParameter) == -1) return false;
    SendClientArea(handle);
    return true;
}

// Asks the procedure for size limits first, as Win32 does, and makes the
// SDL window with the size they allow.
HWND Create(HWND handle, CREATESTRUCTA& creation, HBRUSH background) {
    MINMAXINFO limits = DefaultLimits(creation.style);
    SendToProcedure(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The minimum is applied last, so it wins if the procedure sets a maximum below it. The result
    // is written back, so WM_NCCREATE and WM_CREATE report the adjusted size.
    creation.cx = std::max(limits.ptMinTrackSize.x, std::min(creation.cx, limits.ptMaxTrackSize.x));
    creation.cy = std::max(limits.ptMinTrackSize.y, std::min(creation.cy, limits.ptMaxTrackSize.y));
    Placement placement = Place(creation.style, creation.x, creation.y, creation.cx, creation.cy);
    SDL_Window* window = MakeSdlWindow(creation.lpszName, creation.style, placement, background);
    // Looked up only now because the procedure may have destroyed the window while it was asked
    // for limits. The new SDL window then has no record to own it and is destroyed here.
    WindowRecord* record = FindWindowRecord(handle);
    if (!window || !record) {
        SDL_DestroyWindow(window);
        RemoveWindow(handle);
        return nullptr;
    }
    // From here on the record owns the SDL window, and removing the record destroys it.
    record->window = window;
    if (!SendCreationMessages(handle, creation)) {
        DestroyWindow(handle);
        return nullptr;
    }
    return handle;
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
    const WindowClass* windowClass = FindWindowClass(className);
    if (!windowClass || !StartVideo()) return nullptr;
    HWND handle = AddWindowRecord(nullptr, windowClass->procedure, windowClass->key, style);
    // The fields are filled by position: height comes before width, and y before x.
    CREATESTRUCTA creation{parameter, instance, menu,  parent,     height,    width,
                           y,         x,        static_cast<LONG>(style), windowName, className, exStyle};
    try {
        return Create(handle, creation, windowClass->background);
    } catch (...) {
        RemoveWindow(handle);
        throw;
    }
}

BOOL DestroyWindow(HWND window) {
    WindowRecord* record = FindWindowRecord(window);
    // The flag makes a second call from inside WM_DESTROY or WM_NCDESTROY fail instead of sending
    // the messages again.
    if (!record || record->destroying) return FALSE;
    record->destroying = true;
    // The window goes even when its procedure raises during the last messages.
    struct Removal {
        HWND window;
        ~Removal() { RemoveWindow(window); }
    } removal{window};
    SendToProcedure(window, WM_DESTROY, 0, 0);
    SendToProcedure(window, WM_NCDESTROY, 0, 0);
    return TRUE;
}
