#include "Background.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

void SetBackground(SDL_Window* window, HBRUSH brush) {
    if (brush != static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Black is pixel value 0 in the true-colour visuals OpenGL windows have.
    XSetWindowBackground(info.info.x11.display, info.info.x11.window, 0);
}
