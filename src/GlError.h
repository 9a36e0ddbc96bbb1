#pragma once

#include <oru/String.h>

#include "OpenGL.h"

// "GL error has occurred: " and GLU's text for the error code. Codes GLU has
// no text for are given in hexadecimal instead, so the message is never cut short.
Oru::String GlErrorMessage(GLenum error);
