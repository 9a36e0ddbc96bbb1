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

// Takes one reference on SDL's video subsystem for the rest of the process,
// even when other code started video first, so the key watch always runs.
bool StartVideo() {
    static bool started = false;
    if (started) return true;
    // Ctrl+C and termination keep their usual effect on the process instead
    // of becoming an SDL quit event that nothing would read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    StartKeyWatch();
    std::atexit(StopVideo);
    started = true;
    return true;
}
