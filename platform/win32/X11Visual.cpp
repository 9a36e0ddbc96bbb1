#include "X11Visual.h"

#include <GL/glx.h>

#include "LibraryPinning.h"

namespace {

bool HasAttribute(Display* display, GLXFBConfig config, int attribute, int wanted) {
    int value = 0;
    return glXGetFBConfigAttrib(display, config, attribute, &value) == Success && value == wanted;
}

// The chosen configurations also contain deeper buffers, listed first, and
// slow ones; keep the exact, fast one.
bool IsExact(Display* display, GLXFBConfig config) {
    return HasAttribute(display, config, GLX_ALPHA_SIZE, 0) && HasAttribute(display, config, GLX_DEPTH_SIZE, 24) &&
           HasAttribute(display, config, GLX_STENCIL_SIZE, 0) && HasAttribute(display, config, GLX_SAMPLES, 0) &&
           HasAttribute(display, config, GLX_CONFIG_CAVEAT, GLX_NONE);
}

}  // namespace

unsigned long FindExactVisual() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    const int wanted[] = {GLX_X_RENDERABLE, True,  GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                          GLX_RED_SIZE,     8,     GLX_GREEN_SIZE,    8,              GLX_BLUE_SIZE,   8,
                          GLX_DEPTH_SIZE,   24,    GLX_DOUBLEBUFFER,  True,           None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    // The query loaded Mesa's driver for this connection; closing it would
    // unload the driver again.
    PinLoadedLibraries();
    unsigned long visual = 0;
    for (int index = 0; index < count && visual == 0; ++index) {
        int visualId = 0;
        if (IsExact(display, configs[index]) &&
            glXGetFBConfigAttrib(display, configs[index], GLX_VISUAL_ID, &visualId) == Success)
            visual = static_cast<unsigned long>(visualId);
    }
    if (configs) XFree(configs);
    XCloseDisplay(display);
    return visual;
}
