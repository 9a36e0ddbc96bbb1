/*
 * Decides from a fixed table of names whether the current context offers a function. The version
 * is read first, and an extension is asked about just when that version is too low and the row
 * names one. Nothing is cached, so each answer follows the context that is current at the call;
 * one has to be current for the answer to mean anything.
 */
#include "EntryPointSources.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstring>

namespace {

struct Source {
    const char* name;
    int major;              // the first core version that has it
    int minor;
    const char* extension;  // one that has the same name before that version, or null
};

// This extension defines its functions without a suffix, so the same names are valid on contexts
// older than 3.0.
const char* const framebufferObject = "GL_ARB_framebuffer_object";

// Each name stands in one row, so the first match settles the answer. A null extension leaves the
// core version as the sole test.
const Source sources[] = {
    {"glTexImage3D", 1, 2, "GL_EXT_texture3D"},
    {"glActiveTexture", 1, 3, nullptr},
    {"glClientActiveTexture", 1, 3, nullptr},
    {"glGenBuffers", 1, 5, nullptr},
    {"glDeleteBuffers", 1, 5, nullptr},
    {"glBindBuffer", 1, 5, nullptr},
    {"glBufferData", 1, 5, nullptr},
    {"glCreateShader", 2, 0, nullptr},
    {"glDeleteShader", 2, 0, nullptr},
    {"glShaderSource", 2, 0, nullptr},
    {"glCompileShader", 2, 0, nullptr},
    {"glAttachShader", 2, 0, nullptr},
    {"glDetachShader", 2, 0, nullptr},
    {"glGetShaderiv", 2, 0, nullptr},
    {"glGetShaderInfoLog", 2, 0, nullptr},
    {"glGetShaderSource", 2, 0, nullptr},
    {"glGetAttachedShaders", 2, 0, nullptr},
    {"glCreateProgram", 2, 0, nullptr},
    {"glDeleteProgram", 2, 0, nullptr},
    {"glLinkProgram", 2, 0, nullptr},
    {"glUseProgram", 2, 0, nullptr},
    {"glGetProgramiv", 2, 0, nullptr},
    {"glGetProgramInfoLog", 2, 0, nullptr},
    {"glGetUniformLocation", 2, 0, nullptr},
    {"glUniform1f", 2, 0, nullptr},
    {"glUniform2f", 2, 0, nullptr},
    {"glUniform3f", 2, 0, nullptr},
    {"glUniform4f", 2, 0, nullptr},
    {"glUniform1i", 2, 0, nullptr},
    {"glUniform2i", 2, 0, nullptr},
    {"glUniform3i", 2, 0, nullptr},
    {"glUniform4i", 2, 0, nullptr},
    {"glUniformMatrix4fv", 2, 0, nullptr},
    {"glDrawBuffers", 2, 0, nullptr},
    {"glGenRenderbuffers", 3, 0, framebufferObject},
    {"glDeleteRenderbuffers", 3, 0, framebufferObject},
    {"glBindRenderbuffer", 3, 0, framebufferObject},
    {"glRenderbufferStorage", 3, 0, framebufferObject},
    {"glGenFramebuffers", 3, 0, framebufferObject},
    {"glDeleteFramebuffers", 3, 0, framebufferObject},
    {"glBindFramebuffer", 3, 0, framebufferObject},
    {"glFramebufferTexture2D", 3, 0, framebufferObject},
    {"glFramebufferTextureLayer", 3, 0, framebufferObject},
    {"glFramebufferRenderbuffer", 3, 0, framebufferObject},
};

// The current context's version as major * 100 + minor; 0 when unknown.
int CurrentVersion() {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Parsing stops after the second number, so "2.1 Mesa" gives 201. Text that does not begin
    // with a number gives 0, which is below every row and leaves just the extensions to decide.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 100 + minor;
}

}  // namespace

bool CurrentContextProvides(const char* name) {
    for (const Source& source : sources) {
        if (std::strcmp(source.name, name) != 0) continue;
        // With version 2.1, 201 passes glUseProgram's 200 but not glGenFramebuffers' 300, which
        // then depends on its extension.
        if (CurrentVersion() >= source.major * 100 + source.minor) return true;
        return source.extension && SDL_GL_ExtensionSupported(source.extension);
    }
    return false;
}
