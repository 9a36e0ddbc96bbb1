/*
 * Links shader stages into a program object and sets its uniforms by name. Both constructors
 * refuse a null stage before they create anything, attach what they were given and leave the rest
 * to Link. The setters all go through Location, which records the name before it asks OpenGL, so
 * IsSetByCode also knows names this program lacks.
 */
#include "Program.h"

#include <oru/Exception.h>

#include <algorithm>

Program::Program(Shader* vertexShader, Shader* fragmentShader)
    : id(0), vertexShader(vertexShader), fragmentShader(fragmentShader) {
    if (!vertexShader || !fragmentShader)
        throw Oru::Exception("Invalid vertex or fragment shader.", "src\\Program", 6);

    id = glCreateProgram();
    glAttachShader(id, vertexShader->id);
    glAttachShader(id, fragmentShader->id);
    Link();
}

Program::Program(Shader* fragmentShader) : id(0), vertexShader(nullptr), fragmentShader(fragmentShader) {
    if (!fragmentShader) throw Oru::Exception("Invalid vertex or fragment shader.", "src\\Program", 6);
    id = glCreateProgram();
    glAttachShader(id, fragmentShader->id);
    Link();
}

void Program::Link() {
    glLinkProgram(id);

    GLint status;
    glGetProgramiv(id, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        GLchar log[4096] = {};
        // A longer log is cut to fit, terminating zero included.
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        throw Oru::Exception(Oru::String("Program link failed:\n") + log, "src\\Program", 21);
    }
}

Program::~Program() {
    if (!owner.IsCurrent()) return;
    // OpenGL only marks a program for deletion while it is current, so it is released first.
    glUseProgram(0);
    glDeleteProgram(id);
}

void Program::SetUniform(const char* name, float value) {
    glUniform1f(Location(name), value);
}

void Program::SetUniform(const char* name, int value) {
    glUniform1i(Location(name), value);
}

void Program::SetUniform(const char* name, float x, float y) {
    glUniform2f(Location(name), x, y);
}

void Program::SetUniform(const char* name, float x, float y, float z) {
    glUniform3f(Location(name), x, y, z);
}

void Program::SetUniform(const char* name, const GLfloat* matrix) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, matrix);
}

bool Program::IsSetByCode(const std::string& name) const {
    return std::find(setByCode.begin(), setByCode.end(), name) != setByCode.end();
}

GLint Program::Location(const char* name) {
    // Added once for each name, so setting a uniform every frame does not grow the list.
    if (!IsSetByCode(name)) setByCode.push_back(name);
    return glGetUniformLocation(id, name);
}
