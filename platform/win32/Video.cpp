#include "Video.h"

#include <SDL.h>
#include <cstdlib>

#include "Keyboard.h"

namespace {

// Closing video restores the desktop's display mode if a fullscreen window
// changed it.
void StopVideo() {
    StopKeyWatch();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

bool StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Ctrl+C and termination keep their usual effect on the process instead
    // of becoming an SDL quit event that nothing would read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    StartKeyWatch();
    static bool stopRegistered = false;
    if (!stopRegistered) {
        std::atexit(StopVideo);
        stopRegistered = true;
    }
    return true;
}
