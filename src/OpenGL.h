#pragma once

// OpenGL's headers, in the one order every platform takes: Windows' GL/gl.h
// needs <windows.h> before it.

#include "Win32.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
