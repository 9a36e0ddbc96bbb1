#include "Display.h"

#include <optional>

#include "Video.h"
#include "Win32.h"
#include "WindowTable.h"

namespace {

constexpr int display = 0;
std::optional<SDL_DisplayMode> chosenMode;

// A mode matches when every field the record names is equal. Bits per pixel
// are compared as whole bytes: a 32-bit mode stores 24 colour bits in 4
// bytes, which SDL reports as 24 bits.
bool Matches(const SDL_DisplayMode& mode, const DEVMODEA& wanted) {
    if ((wanted.dmFields & DM_PELSWIDTH) && static_cast<DWORD>(mode.w) != wanted.dmPelsWidth) return false;
    if ((wanted.dmFields & DM_PELSHEIGHT) && static_cast<DWORD>(mode.h) != wanted.dmPelsHeight) return false;
    if ((wanted.dmFields & DM_BITSPERPEL) && SDL_BYTESPERPIXEL(mode.format) * 8u != wanted.dmBitsPerPel) return false;
    return true;
}

// The mode belongs to the fullscreen windows; leaving fullscreen gives the
// display back its own.
LONG RestoreDesktopMode() {
    chosenMode.reset();
    for (SDL_Window* window : SdlWindows())
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
    return DISP_CHANGE_SUCCESSFUL;
}

// The windows that now cover the display take the mode, as a popup at 0, 0
// of its size would on Windows; they stay where they are.
LONG ApplyChosenMode() {
    for (SDL_Window* window : SdlWindows()) {
        HWND handle = FindWindowOfSdl(SDL_GetWindowID(window));
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        if (!CoversChosenMode(FindWindowRecord(handle)->style, x, y, width, height)) continue;
        if (SDL_SetWindowDisplayMode(window, &*chosenMode) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
            return DISP_CHANGE_FAILED;
    }
    return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

bool CoversChosenMode(DWORD style, int x, int y, int width, int height) {
    return (style & WS_POPUP) && chosenMode && x == 0 && y == 0 && width == chosenMode->w && height == chosenMode->h;
}

const SDL_DisplayMode* ChosenDisplayMode() {
    return chosenMode ? &*chosenMode : nullptr;
}

// Looks for the mode in the display's own list: a closest-mode query would
// answer even for a display that has no real modes at all.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    if (!mode) return flags == 0 ? RestoreDesktopMode() : DISP_CHANGE_BADPARAM;
    if (!StartVideo() || SDL_GetNumVideoDisplays() <= display) return DISP_CHANGE_FAILED;
    int count = SDL_GetNumDisplayModes(display);
    for (int index = 0; index < count; ++index) {
        SDL_DisplayMode candidate;
        if (SDL_GetDisplayMode(display, index, &candidate) == 0 && Matches(candidate, *mode)) {
            chosenMode = candidate;
            return ApplyChosenMode();
        }
    }
    return DISP_CHANGE_BADMODE;
}
