#include "Shader.h"

#include <oru/Exception.h>

#include <cstdlib>
#include <string>

#include "File.h"

namespace {

// The source: the header's text, if there is a header, then the main text.
// The main file is read first, so it is the one reported when both are missing.
Oru::String ReadSource(const Oru::String& headerPath, const Oru::String& path) {
    Oru::String source = ReadTextFile(path);
    if (headerPath.GetLength() == 0) return source;
    return ReadTextFile(headerPath) + source;
}

// The source with the prelude after its first line when that is the
// #version line, which must come before anything else, or else before it.
// A #line directive then gives the following lines their own numbers again;
// before GLSL 3.30 it names the number of the line before the next one.
std::string WithPrelude(const char* source, const char* prelude) {
    std::string text(source ? source : "");
    // A file with nothing in it stays empty, and so fails as the empty
    // stage it is, rather than as a program without a main.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return text;
    size_t start = 0;
    int nextLine = 1;
    int version = 110;
    if (text.compare(0, 8, "#version") == 0) {
        if (text.find('\n') == std::string::npos) text += '\n';
        start = text.find('\n') + 1;
        nextLine = 2;
        version = std::atoi(text.c_str() + 8);
    }
    int named = version >= 330 ? nextLine : nextLine - 1;
    return text.insert(start, std::string(prelude) + "\n#line " + std::to_string(named) + "\n");
}

void CheckType(GLenum type) {
    if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER)
        throw Oru::Exception("Invalid shader type specified", "src\\Shader", 26);
}

}  // namespace

Oru::String ShaderSource(const Oru::String& path, const Oru::String& prelude) {
    return WithPrelude(ReadTextFile(path).GetData(), prelude.GetData() ? prelude.GetData() : "").c_str();
}

Shader::Shader(const Oru::String& path, GLenum type) : Shader(Oru::String(), path, type) {}

Shader::Shader(const Oru::String& headerPath, const Oru::String& path, GLenum type) : id(0), type(type) {
    CheckType(type);
    Compile(ReadSource(headerPath, path));
}

Shader::Shader(const Oru::String& path, GLenum type, const Oru::String& prelude) : id(0), type(type) {
    CheckType(type);
    Compile(ShaderSource(path, prelude));
}

void Shader::Compile(const Oru::String& source) {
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
