#include "GlError.h"

#include <GL/glu.h>

Oru::String GlErrorMessage(GLenum error) {
    Oru::String prefix("GL error has occurred: ");
    const GLubyte* text = gluErrorString(error);
    if (!text) return prefix + "unknown error " + static_cast<int>(error);
    return prefix + reinterpret_cast<const char*>(text);
}
