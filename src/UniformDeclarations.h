#pragma once

// What a GLSL text declares, read from the text itself, so that a tool
// without OpenGL sees it as well as a linked program does.

#include <string>
#include <vector>

struct UniformDeclaration {
    std::string type;  // "float", "vec3", "sampler2D", ...
    std::string name;  // an array by its name alone
};

// Every "uniform TYPE NAME, NAME...;" of the text in the order written;
// comments are skipped and precision words are no type.
std::vector<UniformDeclaration> DeclaredUniforms(const std::string& glsl);

// The text of a shader file; empty when it cannot be read.
std::string GlslFileText(const std::string& path);

// The uniforms declared in the text of a file; none when it cannot be read.
std::vector<UniformDeclaration> DeclaredUniformsOfFile(const std::string& path);

// The inputs a fragment stage declares ("in" or "varying" outside any
// function) that the vertex stage's text never assigns a value to: such an
// input reads undefined values, which the driver need not report.
std::vector<std::string> InputsNotWrittenByVertexStage(const std::string& vertexGlsl, const std::string& fragmentGlsl);

// A track's name as a uniform takes it: without its spaces, so that the
// track "Glow Pulse" drives "uniform float GlowPulse".
std::string UniformNameOfTrack(const std::string& trackName);
