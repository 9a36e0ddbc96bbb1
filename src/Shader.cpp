#include "Shader.h"

#include <oru/Exception.h>

#include "File.h"

namespace {

// The source: the header's text, if there is a header, then the main text.
// The main file is read first, so it is the one reported when both are missing.
Oru::String ReadSource(const Oru::String& headerPath, const Oru::String& path) {
    Oru::String source = ReadTextFile(path);
    if (headerPath.GetLength() == 0) return source;
    return ReadTextFile(headerPath) + source;
}

}  // namespace

Shader::Shader(const Oru::String& path, GLenum type) : Shader(Oru::String(), path, type) {}

Shader::Shader(const Oru::String& headerPath, const Oru::String& path, GLenum type) : id(0), type(type) {
    if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER)
        throw Oru::Exception("Invalid shader type specified", "src\\Shader", 26);

    Oru::String source = ReadSource(headerPath, path);
    const GLchar* text = source.GetData();
    id = glCreateShader(type);
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);

    GLint status;
    glGetShaderiv(id, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        GLchar log[4096] = {};
        glGetShaderInfoLog(id, sizeof log, nullptr, log);
        throw Oru::Exception(Oru::String("Shader compile failed:\n") + log, "src\\Shader", 43);
    }
}

Shader::~Shader() {
    if (owner.IsCurrent()) glDeleteShader(id);
}
