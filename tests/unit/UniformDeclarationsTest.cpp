/*
 * Tests functions that scan GLSL as text: which uniforms a shader declares, and which inputs of a
 * fragment shader its vertex shader never assigns. Between them stands the rule that turns a
 * track's name into a uniform's name. The last test runs the input check on the shader files in
 * the source tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UniformDeclarations.h"

namespace {

// Turns each declaration into "type name", so whole lists can be compared and a failure prints
// them readably.
std::vector<std::string> Described(const std::vector<UniformDeclaration>& uniforms) {
    std::vector<std::string> described;
    for (const UniformDeclaration& uniform : uniforms) described.push_back(uniform.type + " " + uniform.name);
    return described;
}

}  // namespace

TEST(DeclaredUniforms, ReadsEveryDeclarationButCommentedOnes) {
    // A type holds for each name in its list, while precision words and array sizes are dropped. A
    // longer word such as uniformish is no match, and the bare keyword at the end checks that the
    // scan stops with the text.
    const std::string glsl = "#version 130\n"
                             "uniform float GlowPulse;  // uniform float InAComment;\n"
                             "/* uniform vec3 InABlock; */ uniform highp vec3 Tint, Shade;\n"
                             "uniform float Weights[4], Last;\n"
                             "uniform sampler2D Tex;\n"
                             "float uniformish = 1.0;\n"
                             "uniform";
    EXPECT_EQ(Described(DeclaredUniforms(glsl)),
              (std::vector<std::string>{"float GlowPulse", "vec3 Tint", "vec3 Shade", "float Weights", "float Last",
                                        "sampler2D Tex"}));
}

TEST(UniformNameOfTrack, DropsTheSpaces) {
    EXPECT_EQ(UniformNameOfTrack("Glow Pulse"), "GlowPulse");
    EXPECT_EQ(UniformNameOfTrack(" Scan  Lines "), "ScanLines");
    EXPECT_EQ(UniformNameOfTrack("Flash"), "Flash");
}

TEST(InputsNotWrittenByVertexStage, NamesEachInputTheVertexStageNeverAssigns) {
    // The parameter of Shade is also marked "in" but is not an input of the stage, so x must never
    // be listed.
    const std::string fragment = "flat in float glow;\nnoperspective in vec3 ray;\nin vec2 uv;\nvarying vec4 tint;\n"
                                 "in float never;\nfloat Shade(in float x) { return x; }\nvoid main() {}\n";
    // Writing part of an input, through a swizzle, an index or +=, counts as an assignment. A
    // comparison with == and an assignment inside a comment do not.
    const struct {
        const char* vertex;
        std::vector<std::string> unwritten;
    } cases[] = {
        {"void main() { glow = 1.0; ray.xy = vec2(0.0); uv[0] = 1.0; tint += vec4(1.0); never = 0.0; }", {}},
        {"void main() { glow = 1.0; ray = vec3(0.0); uv = vec2(0.0); tint = vec4(0.0); }", {"never"}},
        {"void main() { if (glow == 1.0) {} // never = 1.0;\n ray = vec3(0.0); uv = vec2(0.0); tint = vec4(0.0); }",
         {"glow", "never"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertex);
        EXPECT_EQ(InputsNotWrittenByVertexStage(c.vertex, fragment), c.unwritten);
    }
}

// Every program of the production reads only inputs its vertex stage writes.
TEST(InputsNotWrittenByVertexStage, NoneInTheProductionsShaders) {
    const char* const pairs[][2] = {{"Sobrel.vert", "Sobrel.frag"}, {"Blit.vert", "Blit.frag"}, {"Blit.vert", "Blur.frag"},
                                    {"Blit.vert", "Mix.frag"}, {"VeskProc.vert", "VeskProc.frag"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[1]);
        // SOURCE_DIR must be a string literal, as it is joined to the next one at compile time;
        // the files are then found from whatever folder the test runs in.
        const std::string data = SOURCE_DIR "/Data/";
        EXPECT_EQ(InputsNotWrittenByVertexStage(GlslFileText(data + pair[0]), GlslFileText(data + pair[1])),
                  std::vector<std::string>{});
    }
}
