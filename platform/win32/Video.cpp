#include "Video.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Keyboard.h"

namespace {

// Closing video restores the desktop's display mode if a fullscreen window
// changed it.
void StopVideo() {
    StopKeyWatch();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With no Wayland display named, SDL's Wayland probe cannot connect, and
// without XDG_RUNTIME_DIR the Wayland library says so on stderr. SDL's other
// drivers are kept in SDL's own order; a driver the user names is left alone.
void SkipWaylandWithoutDisplay() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::getenv("WAYLAND_DISPLAY") || std::getenv("WAYLAND_SOCKET")) return;
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const char* driver = SDL_GetVideoDriver(index);
        if (std::strcmp(driver, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ",";
        drivers += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

// Takes one reference on SDL's video subsystem for the rest of the process,
// even when other code started video first, so the key watch always runs.
bool StartVideo() {
    static bool started = false;
    if (started) return true;
    // Ctrl+C and termination keep their usual effect on the process instead
    // of becoming an SDL quit event that nothing would read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A fullscreen window that loses the focus stays as it is, as on
    // Windows: its program decides what to do (WM_ACTIVATEAPP).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SkipWaylandWithoutDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    StartKeyWatch();
    std::atexit(StopVideo);
    started = true;
    return true;
}
