/*
 * Words OpenGL error codes for exceptions; a code unknown to GLU, such as 0x1234, ends in "unknown
 * error 0x1234".
 */
#include "GlError.h"

#include <cstdio>

Oru::String GlErrorMessage(GLenum error) {
    Oru::String prefix("GL error has occurred: ");
    const GLubyte* text = gluErrorString(error);
    if (text) return prefix + reinterpret_cast<const char*>(text);
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", error);
    return prefix + "unknown error " + code;
}
