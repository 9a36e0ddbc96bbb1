/*
 * Counts shows against hides: after two hides, the cursor needs two shows to return.
 */
#include <SDL.h>

#include "Video.h"
#include "Win32.h"

namespace {

int displayCount = 0;

}  // namespace

int ShowCursor(BOOL show) {
    displayCount += show ? 1 : -1;
    if (StartVideo()) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}
