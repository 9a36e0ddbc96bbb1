/*
 * Reads one pixel through the X11 display and window behind an SDL window, or gives 0xFFFFFFFF,
 * outside any 0xRRGGBB colour, on failure.
 */
#include "WindowShownPixel.h"

#include <SDL_syswm.h>

#include "ShownPixels.h"

uint32_t ShownPixel(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0xFFFFFFFF;
    std::vector<uint32_t> pixel = ShownPixels(info.info.x11.display, info.info.x11.window, x, y, 1, 1);
    return pixel.empty() ? 0xFFFFFFFF : pixel[0];
}
