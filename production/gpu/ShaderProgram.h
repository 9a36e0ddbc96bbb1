#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Program.h"
#include "Shader.h"

// A file of constants that a program's stages share with the code
// (ShaderConstants.h), and the names it must declare.
struct ConstantsSource {
    const char* path;
    std::vector<const char*> required;
};

// The files a program is made from, and the parts of its fragment file that
// it leaves out: each name is defined before the file's text, where an
// #ifdef or #ifndef of that name leaves a part out. One fragment file thus
// gives a full program and lighter variants for pixels or frames that do
// not need every part.
//
// Both stages begin with the same prelude, right after their #version line:
// the sizes the production draws at (ShaderSizes), the constants file's
// text when there is one, and a #define for each name left out.
//
// A program without a vertex file (an empty path) is its fragment stage
// alone: the rectangle's corners pass through the fixed-function stage
// unchanged, and the fragment stage works from gl_FragCoord. The scenes
// that a production's settings name are such programs.
struct ProgramSource {
    std::string vertexPath;
    std::string fragmentPath;
    std::vector<const char*> leaveOut;
    const ConstantsSource* constants = nullptr;

    // The fragment file's name and what the program leaves out, as the
    // per-pass figures name it: "Sobrel.frag NO_SCULPTURE, NO_FLOOR".
    std::string Name() const;
};

// A uniform that the program's files declare and its linked program keeps.
struct ActiveUniform {
    std::string type;
    std::string name;
    GLint location;
};

// A program linked from its vertex and fragment stages, which it holds
// with it; empty until ProgramResource makes it. The program is released
// before the stages it was linked from.
//
// Tracks drive its uniforms by name: each active float uniform that the
// code does not set takes, every frame, the value of the track whose name
// without its spaces is the uniform's name (Sync::TrackForUniform). The
// code's own values stay as they are: Use binds before the code sets any.
// A track is one number, so uniforms of other types take none.
struct ShaderProgram {
    explicit ShaderProgram(ProgramSource source) : source(std::move(source)) {}

    // Makes the program current and gives its uniforms their tracks' values.
    void Use() const;

    Program& operator*() const { return *program; }
    Program* operator->() const { return program.get(); }

    const ProgramSource source;
    std::unique_ptr<Shader> vertex;
    std::unique_ptr<Shader> fragment;
    std::unique_ptr<Program> program;
    std::vector<ActiveUniform> uniforms;  // in the vertex file's order, then the fragment file's
    std::map<std::string, float> constants;  // those of source.constants, as the program was made
};

// What both stages of a program begin with, and the constants it takes.
struct Prelude {
    std::string text;
    std::map<std::string, float> constants;
};
// Reads and checks source's constants file, when it has one.
Prelude PreludeOf(const ProgramSource& source);

// The declarations of the sizes the production draws at (Screen.h), as the
// shaders take them: kScreenSize and kSceneSize, the frame's and the scene
// target's (Frame()), kFocalLength and kGlowSize.
std::string ShaderSizes();

// The names of the programs' active float uniforms: each takes a track.
std::vector<std::string> FloatUniformNames(const std::vector<ShaderProgram*>& programs);

// The uniforms the source's files declare that the linked program keeps.
std::vector<ActiveUniform> ActiveUniformsOf(const ProgramSource& source, const Program& program);
