#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "GLContextFixture.h"
#include "Program.h"
#include "RenderTarget.h"
#include "Shader.h"

namespace {

const char* const passThroughVertex = "#version 110\nvoid main() { gl_Position = gl_Vertex; }\n";

class ShaderTest : public GLContextFixture {
protected:
    // The source text the GL holds for a shader object.
    std::string SourceOf(const Shader& shader) {
        GLint length = 0;
        glGetShaderiv(shader.id, GL_SHADER_SOURCE_LENGTH, &length);
        std::vector<GLchar> text(length + 1);
        Proc<PFNGLGETSHADERSOURCEPROC>("glGetShaderSource")(shader.id, length + 1, nullptr, text.data());
        return text.data();
    }

    // The colour a fragment stage gives the centre of a small target it
    // covers, linked with a stage that passes the rectangle through.
    std::vector<unsigned char> CentrePixelDrawnBy(Shader& fragment) {
        Shader vertex(WriteText("pass.vert", passThroughVertex).c_str(), GL_VERTEX_SHADER);
        Program program(&vertex, &fragment);
        RenderTarget target(4, 4, false);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, 4, 4);
        glUseProgram(program.id);
        glRecti(-1, -1, 1, 1);
        glUseProgram(0);
        std::vector<unsigned char> pixel = ReadPixels(2, 2, 1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    // The whole compile log of source, uncut, as the driver gives it.
    static std::string DriverCompileLog(GLenum type, const std::string& source) {
        GLuint id = glCreateShader(type);
        const GLchar* text = source.c_str();
        glShaderSource(id, 1, &text, nullptr);
        glCompileShader(id);
        GLint length = 0;
        glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(length + 1);
        glGetShaderInfoLog(id, length + 1, nullptr, log.data());
        glDeleteShader(id);
        return log.data();
    }
};

TEST_F(ShaderTest, OtherStageTypesFailBeforeAnyFileIsRead) {
    const GLenum types[] = {GL_GEOMETRY_SHADER, GL_TESS_CONTROL_SHADER, GL_COMPUTE_SHADER, 0};
    for (GLenum type : types) {
        SCOPED_TRACE(type);
        ExpectRaises([&] { Shader shader("missing.h", "missing.glsl", type); }, "Invalid shader type specified",
                     "src\\Shader", 26);
    }
}

TEST_F(ShaderTest, WithoutHeaderCompilesExactlyTheFileText) {
    std::string path = WriteText("plain.vert", passThroughVertex);
    Shader twoArguments(path.c_str(), GL_VERTEX_SHADER);
    Shader emptyHeader("", path.c_str(), GL_VERTEX_SHADER);

    EXPECT_EQ(SourceOf(twoArguments), passThroughVertex);
    EXPECT_EQ(SourceOf(emptyHeader), passThroughVertex);
    EXPECT_EQ(twoArguments.type, static_cast<GLenum>(GL_VERTEX_SHADER));
}

TEST_F(ShaderTest, HeaderTextIsCompiledRightBeforeTheMainText) {
    // The main text uses what the header defines, and the header holds the
    // #version line, which must come first: this compiles in no other order.
    const std::string header = "#version 110\n#define SURFACE vec4(0.0, 1.0, 0.0, 1.0)\n";
    const std::string main = "void main() { gl_FragColor = SURFACE; }\n";
    Shader fragment(WriteText("header.h", header).c_str(), WriteText("main.frag", main).c_str(), GL_FRAGMENT_SHADER);
    EXPECT_EQ(SourceOf(fragment), header + main);
    EXPECT_EQ(CentrePixelDrawnBy(fragment), (std::vector<unsigned char>{0, 255, 0, 255}));
}

// Definitions make a variant of a file: they go right after the #version
// line, which must stay first, or before everything in a file without one,
// and the driver's log still names the file's own lines.
TEST_F(ShaderTest, DefinitionsGoRightAfterTheVersionLineAndKeepLineNumbers) {
    const std::string body = "void main() { gl_FragColor = SURFACE; }\n";
    const std::string definitions = "#define SURFACE vec4(0.0, 1.0, 0.0, 1.0)";
    const struct {
        std::string file;
        std::string compiled;
    } cases[] = {
        {"#version 110\n" + body, "#version 110\n" + definitions + "\n#line 1\n" + body},
        {"#version 130\n" + body, "#version 130\n" + definitions + "\n#line 1\n" + body},
        {"#version 330 compatibility\n" + body, "#version 330 compatibility\n" + definitions + "\n#line 2\n" + body},
        {body, definitions + "\n#line 0\n" + body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Shader fragment(WriteText("variant.frag", c.file).c_str(), GL_FRAGMENT_SHADER, definitions.c_str());
        EXPECT_EQ(SourceOf(fragment), c.compiled);
        EXPECT_EQ(CentrePixelDrawnBy(fragment), (std::vector<unsigned char>{0, 255, 0, 255}));
    }

    // The error is on the file's third line, whatever was put in before it;
    // the line directive counts differently from GLSL 3.30 on.
    for (const char* version : {"#version 110\n", "#version 330 compatibility\n", ""}) {
        SCOPED_TRACE(version);
        const std::string broken = std::string(version) + "void main() {\n    gl_FragColor = missing;\n}\n";
        std::string expectedLog = DriverCompileLog(GL_FRAGMENT_SHADER, broken);
        ASSERT_NE(expectedLog.find(*version ? "0:3(" : "0:2("), std::string::npos) << expectedLog;
        std::string path = WriteText("broken.frag", broken);
        ExpectRaises([&] { Shader shader(path.c_str(), GL_FRAGMENT_SHADER, "#define A 1\n#define B 2"); },
                     "Shader compile failed:\n" + expectedLog, "src\\Shader", 43);
    }
}

TEST_F(ShaderTest, UnreadableFilesRaiseTheFileError) {
    std::string header = WriteText("header.h", "#version 110\n");
    std::string main = WriteText("main.vert", "void main() { gl_Position = gl_Vertex; }\n");
    std::string missingHeader = TempPath("missing.h"), missingMain = TempPath("missing.vert");
    const struct {
        std::string header;
        std::string main;
        std::string reported;
    } cases[] = {
        {missingHeader, missingMain, missingMain},  // the main file is read first
        {missingHeader, main, missingHeader},
        {header, missingMain, missingMain},
        {"", missingMain, missingMain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header + " + " + c.main);
        ExpectRaises([&] { Shader shader(c.header.c_str(), c.main.c_str(), GL_VERTEX_SHADER); },
                     "Could not open input file: \"" + c.reported + "\"", "src\\File", 11);
    }
}

TEST_F(ShaderTest, CompileErrorCarriesTheDriverLogCutTo4095Characters) {
    std::string oneError = "#version 110\nvoid main() { gl_FragColor = missing; }\n";
    std::string manyErrors = "#version 110\nvoid main() {\n";
    for (int i = 0; i < 200; ++i) manyErrors += "    gl_FragColor = undeclared_" + std::to_string(i) + ";\n";
    manyErrors += "}\n";

    for (const std::string& source : {oneError, manyErrors}) {
        std::string log = DriverCompileLog(GL_FRAGMENT_SHADER, source);
        SCOPED_TRACE(testing::Message() << "driver log of " << log.size() << " characters");
        ASSERT_FALSE(log.empty());
        std::string path = WriteText("broken.frag", source);
        ExpectRaises([&] { Shader shader(path.c_str(), GL_FRAGMENT_SHADER); },
                     "Shader compile failed:\n" + log.substr(0, 4095), "src\\Shader", 43);
    }
    EXPECT_LT(DriverCompileLog(GL_FRAGMENT_SHADER, oneError).size(), 4095u);
    EXPECT_GT(DriverCompileLog(GL_FRAGMENT_SHADER, manyErrors).size(), 4095u);
}

}  // namespace
