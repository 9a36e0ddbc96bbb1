#pragma once

#include <string>
#include <vector>

#include "Extensions.h"
#include "OwningContext.h"
#include "Shader.h"

// A vertex and a fragment stage linked into a program object. The program
// does not own its stages: whoever made them deletes them.
//
// Make the program current with glUseProgram(id) before setting uniforms and
// drawing, and make program 0 current afterwards. Every setter looks the
// uniform's location up by name; a name the compiler removed is ignored.
class Program {
public:
    Program(Shader* vertexShader, Shader* fragmentShader);
    // A fragment stage alone: vertices pass through the fixed-function
    // stage, which the compatibility profile keeps. vertexShader is null.
    explicit Program(Shader* fragmentShader);
    // Leaves no program current.
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void SetUniform(const char* name, float value);
    // Samplers take the number of their texture unit this way.
    void SetUniform(const char* name, int value);
    void SetUniform(const char* name, float x, float y);
    void SetUniform(const char* name, float x, float y, float z);
    // Sixteen floats of a 4 x 4 matrix, column by column.
    void SetUniform(const char* name, const GLfloat* matrix);

    // Whether a setter above has been given this name, even one that the
    // compiler removed from this program: a variant of the program may keep it.
    bool IsSetByCode(const std::string& name) const;

    GLuint id;
    Shader* vertexShader;
    Shader* fragmentShader;

private:
    // Links the stages attached; throws the link's log when it fails.
    void Link();
    GLint Location(const char* name);

    OwningContext owner;
    std::vector<std::string> setByCode;
};
