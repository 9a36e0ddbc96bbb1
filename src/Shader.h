#pragma once

#include <oru/String.h>

#include "Extensions.h"
#include "OwningContext.h"

// One compiled GLSL stage, vertex or fragment, whose source comes from files.
class Shader {
public:
    Shader(const Oru::String& path, GLenum type);
    // Compiles the text of headerPath, unless that path is empty, followed
    // directly by the text of path.
    Shader(const Oru::String& headerPath, const Oru::String& path, GLenum type);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint id;
    GLenum type;

private:
    OwningContext owner;
};
