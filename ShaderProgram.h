#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Program.h"
#include "Shader.h"

// The files a program is made from, and the parts of its fragment file that
// it leaves out: each name is defined before the file's text, where an
// #ifdef or #ifndef of that name leaves a part out. One fragment file thus
// gives a full program and lighter variants for pixels or frames that do
// not need every part.
struct ProgramSource {
    const char* vertexPath;
    const char* fragmentPath;
    std::vector<const char*> leaveOut;

    // The fragment file's name and what the program leaves out, as the
    // per-pass figures name it: "Sobrel.frag NO_SCULPTURE, NO_FLOOR".
    std::string Name() const;
};

// A program linked from its vertex and fragment stages, which it holds
// with it; empty until ProgramResource makes it. The program is released
// before the stages it was linked from.
struct ShaderProgram {
    explicit ShaderProgram(ProgramSource source) : source(std::move(source)) {}

    Program& operator*() const { return *program; }
    Program* operator->() const { return program.get(); }

    const ProgramSource source;
    std::unique_ptr<Shader> vertex;
    std::unique_ptr<Shader> fragment;
    std::unique_ptr<Program> program;
};
