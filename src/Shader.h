#pragma once

#include <oru/String.h>

#include "Extensions.h"
#include "OwningContext.h"

// The text of path with the lines of prelude put in right after its
// #version line: definitions (#define ...) that make one file give variants
// of a stage, and constants the stages share. Error logs keep the file's own
// line numbers.
Oru::String ShaderSource(const Oru::String& path, const Oru::String& prelude);

// One compiled GLSL stage, vertex or fragment, whose source comes from files.
class Shader {
public:
    Shader(const Oru::String& path, GLenum type);
    // Compiles the text of headerPath, unless that path is empty, followed
    // directly by the text of path.
    Shader(const Oru::String& headerPath, const Oru::String& path, GLenum type);
    // Compiles ShaderSource(path, prelude).
    Shader(const Oru::String& path, GLenum type, const Oru::String& prelude);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint id;
    GLenum type;

private:
    void Compile(const Oru::String& source);

    OwningContext owner;
};
