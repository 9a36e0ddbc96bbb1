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
    // Compiles the text of path with the lines of definitions (#define ...)
    // put in right after its #version line, so that one file gives variants
    // of a stage. Error logs keep the file's own line numbers.
    Shader(const Oru::String& path, GLenum type, const Oru::String& definitions);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint id;
    GLenum type;

private:
    void Compile(const Oru::String& source);

    OwningContext owner;
};
