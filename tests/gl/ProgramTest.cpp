/*
 * Checks a linked GL program on a live context: uniform setters, uniforms the linker dropped,
 * destruction and construction errors. SetUp compiles one vertex and one fragment stage from text
 * files, and the tests link programs of their own from that shared pair. Results are read back
 * through GL queries, not from the wrapper. The tests that set uniforms make the program current
 * first and put 0 back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "GLContextFixture.h"
#include "Program.h"
#include "Shader.h"

namespace {

const char* const passThroughVertex = "#version 110\nvoid main() { gl_Position = gl_Vertex; }\n";

// Uses one uniform of each kind the setters handle, and declares four more
// that the compiler removes because nothing reads them.
const char* const uniformsFragment =
    "#version 110\n"
    "uniform float Gain;\n"
    "uniform int Channel;\n"
    "uniform vec3 Colour;\n"
    "uniform mat4 Transform;\n"
    "uniform float UnusedGain;\n"
    "uniform int UnusedChannel;\n"
    "uniform vec3 UnusedColour;\n"
    "uniform mat4 UnusedTransform;\n"
    "void main() { gl_FragColor = Transform * vec4(Colour * Gain, float(Channel)); }\n";

class ProgramTest : public GLContextFixture {
protected:
    // The base SetUp runs first, because compiling a shader needs a current GL context.
    void SetUp() override {
        GLContextFixture::SetUp();
        vertex = std::make_unique<Shader>(WriteText("pass.vert", passThroughVertex).c_str(), GL_VERTEX_SHADER);
        fragment = std::make_unique<Shader>(WriteText("uniforms.frag", uniformsFragment).c_str(), GL_FRAGMENT_SHADER);
    }

    // The stages are released before the base TearDown, while a context still exists for their GL
    // clean-up. Left to the members' own destruction, they would go only after TearDown had
    // returned.
    void TearDown() override {
        fragment.reset();
        vertex.reset();
        GLContextFixture::TearDown();
    }

    // count must match the uniform's component count (1 for a float, 3 for a vec3, 16 for a mat4):
    // glGetUniformfv is never told the buffer's size and writes them all. The query takes the
    // program by id, so it need not be current.
    std::vector<GLfloat> FloatUniform(const Program& program, const char* name, int count) {
        std::vector<GLfloat> values(count);
        GLint location = glGetUniformLocation(program.id, name);
        Proc<PFNGLGETUNIFORMFVPROC>("glGetUniformfv")(program.id, location, values.data());
        return values;
    }

    GLint IntUniform(const Program& program, const char* name) {
        // A failed query leaves this -1 in place, which cannot pass for the expected 3.
        GLint value = -1;
        GLint location = glGetUniformLocation(program.id, name);
        Proc<PFNGLGETUNIFORMIVPROC>("glGetUniformiv")(program.id, location, &value);
        return value;
    }

    std::unique_ptr<Shader> vertex;
    std::unique_ptr<Shader> fragment;
};

// Sixteen different values make a transposed upload visible: the second element read back is 2 as
// given, but would be 5 after a transpose.
const GLfloat transform[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST_F(ProgramTest, SettersSetTheNamedUniformsOfTheCurrentProgram) {
    Program program(vertex.get(), fragment.get());
    EXPECT_EQ(program.vertexShader, vertex.get());
    EXPECT_EQ(program.fragmentShader, fragment.get());
    glUseProgram(program.id);

    // These fractions are exact in binary floating point, so the values read back can be compared
    // with plain equality.
    program.SetUniform("Gain", 0.25f);
    program.SetUniform("Channel", 3);
    program.SetUniform("Colour", 0.5f, 0.75f, 1.5f);
    program.SetUniform("Transform", transform);

    EXPECT_EQ(FloatUniform(program, "Gain", 1), (std::vector<GLfloat>{0.25f}));
    EXPECT_EQ(IntUniform(program, "Channel"), 3);
    EXPECT_EQ(FloatUniform(program, "Colour", 3), (std::vector<GLfloat>{0.5f, 0.75f, 1.5f}));
    // Column-major as given: not transposed.
    EXPECT_EQ(FloatUniform(program, "Transform", 16), std::vector<GLfloat>(transform, transform + 16));
    glUseProgram(0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(ProgramTest, SettingRemovedUniformsChangesNothing) {
    Program program(vertex.get(), fragment.get());
    glUseProgram(program.id);
    program.SetUniform("Gain", 0.25f);
    // Confirms that the linker really dropped the uniform; had it kept it, the calls below would
    // test an ordinary set. GL silently ignores a value sent to location -1.
    ASSERT_EQ(glGetUniformLocation(program.id, "UnusedGain"), -1);

    program.SetUniform("UnusedGain", 9.0f);
    program.SetUniform("UnusedChannel", 9);
    program.SetUniform("UnusedColour", 9.0f, 9.0f, 9.0f);
    program.SetUniform("UnusedTransform", transform);

    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    // A 9 that landed in Gain by mistake would show here.
    EXPECT_EQ(FloatUniform(program, "Gain", 1), (std::vector<GLfloat>{0.25f}));
    glUseProgram(0);
}

TEST_F(ProgramTest, DestructionLeavesNoProgramCurrentAndKeepsTheStages) {
    Program other(vertex.get(), fragment.get());
    Program* program = new Program(vertex.get(), fragment.get());
    GLuint id = program->id;
    // Another program is current when the first is deleted, so the 0 expected below shows that
    // deletion clears the current program whichever it is. It also keeps the deleted one from
    // being current: GL only marks a current program for deletion, and glIsProgram would go on
    // answering true.
    glUseProgram(other.id);

    delete program;

    EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(Proc<PFNGLISPROGRAMPROC>("glIsProgram")(id));
    // Deleting a program detaches its shaders but must not delete them: the fixture owns both, and
    // other still uses them.
    EXPECT_TRUE(Proc<PFNGLISSHADERPROC>("glIsShader")(vertex->id));
    EXPECT_TRUE(Proc<PFNGLISSHADERPROC>("glIsShader")(fragment->id));
}

TEST_F(ProgramTest, NullStageRaises) {
    const struct {
        Shader* vertex;
        Shader* fragment;
    } cases[] = {{nullptr, fragment.get()}, {vertex.get(), nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        // The construction sits in a lambda so that it runs, and throws, inside ExpectRaises.
        ExpectRaises([&] { Program program(c.vertex, c.fragment); }, "Invalid vertex or fragment shader.",
                     "src\\Program", 6);
    }
}

TEST_F(ProgramTest, LinkErrorCarriesTheLinkLog) {
    // Compiles, but calls a function that no stage defines.
    Shader unresolved(WriteText("unresolved.frag",
                                "#version 110\nvec4 Surface();\nvoid main() { gl_FragColor = Surface(); }\n")
                          .c_str(),
                      GL_FRAGMENT_SHADER);
    // Link log wording differs between drivers, so the expected text comes from linking the same
    // two stages directly through GL.
    GLuint reference = glCreateProgram();
    glAttachShader(reference, vertex->id);
    glAttachShader(reference, unresolved.id);
    glLinkProgram(reference);
    GLchar log[4096] = {};
    glGetProgramInfoLog(reference, sizeof log, nullptr, log);
    glDeleteProgram(reference);
    // With an empty log the comparison below would prove only the fixed prefix.
    ASSERT_NE(log[0], 0);

    ExpectRaises([&] { Program program(vertex.get(), &unresolved); }, std::string("Program link failed:\n") + log,
                 "src\\Program", 21);
}

}  // namespace
