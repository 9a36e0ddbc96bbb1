/*
 * Builds the text placed ahead of the shader sources, lists the uniforms a linked program keeps,
 * and feeds track values to them. PreludeOf joins sizes, constants and defines before compilation;
 * ActiveUniformsOf needs the linked program, and Use walks its list whenever the program is bound.
 * The sizes are written in as constants, so a program keeps the frame size it was compiled with.
 */
#include "ShaderProgram.h"

#include <cstdio>
#include <cstdlib>

#include "Screen.h"
#include "ShaderConstants.h"
#include "Sync.h"
#include "UniformDeclarations.h"

namespace {

// The decimal text with the fewest decimals that reads back as the same
// float, with a decimal point, as GLSL writes a float: 1.9 and 1280.0. (The
// release's GCC 10 has no std::to_chars for floats.)
std::string GlslFloat(float value) {
    char text[64];
    bool exact = false;
    // For 1.9 the first try, "2", reads back as another float and the second, "1.9", matches; 1280
    // stops at "1280" and gets its ".0" below.
    for (int decimals = 0; decimals <= 9 && !exact; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        exact = std::strtof(text, nullptr) == value;
    }
    // Nine significant digits identify any finite float, which covers values too small for nine
    // decimals, such as 1e-12.
    if (!exact) std::snprintf(text, sizeof text, "%.9g", value);
    const std::string written = text;
    return written.find_first_of(".e") == std::string::npos ? written + ".0" : written;
}

std::string Vec2(int x, int y) {
    return "vec2(" + GlslFloat(static_cast<float>(x)) + ", " + GlslFloat(static_cast<float>(y)) + ")";
}

}  // namespace

std::string ShaderSizes() {
    return "const vec2 kScreenSize = " + Vec2(Frame().width, Frame().height) + ";\n" +
           "const vec2 kSceneSize = " + Vec2(Frame().sceneWidth, Frame().sceneHeight) + ";\n" +
           "const float kFocalLength = " + GlslFloat(focalLength) + ";\n" +
           "const float kGlowSize = " + GlslFloat(static_cast<float>(glowSize)) + ";";
}

Prelude PreludeOf(const ProgramSource& source) {
    Prelude prelude{ShaderSizes(), {}};
    if (source.constants) {
        ShaderConstants constants = ReadShaderConstants(source.constants->path, source.constants->required);
        prelude.text += "\n" + std::string(constants.text.GetData());
        prelude.constants = constants.values;
    }
    // The newline goes in front because ShaderSizes ends without one, and a directive needs a line
    // of its own.
    for (const char* name : source.leaveOut) prelude.text += "\n#define " + std::string(name);
    return prelude;
}

std::string ProgramSource::Name() const {
    std::string name = fragmentPath;
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so nothing is erased.
    name.erase(0, name.find_last_of('/') + 1);
    for (size_t i = 0; i < leaveOut.size(); ++i) name += (i == 0 ? " " : ", ") + std::string(leaveOut[i]);
    return name;
}

void ShaderProgram::Use() const {
    // glUniform1f writes to the current program, so binding comes first.
    glUseProgram(program->id);
    for (const ActiveUniform& uniform : uniforms) {
        if (uniform.type != "float" || program->IsSetByCode(uniform.name)) continue;
        const std::string track = Sync::TrackForUniform(uniform.name);
        if (!track.empty()) glUniform1f(uniform.location, Sync::GetValue(track.c_str()));
    }
}

std::vector<ActiveUniform> ActiveUniformsOf(const ProgramSource& source, const Program& program) {
    std::vector<ActiveUniform> uniforms;
    for (const std::string& path : {source.vertexPath, source.fragmentPath}) {
        if (path.empty()) continue;
        for (const UniformDeclaration& declared : DeclaredUniformsOfFile(path)) {
            GLint location = glGetUniformLocation(program.id, declared.name.c_str());
            // A uniform declared in both stages has one location, so only its first declaration is
            // listed.
            bool listed = false;
            for (const ActiveUniform& uniform : uniforms) listed = listed || uniform.name == declared.name;
            if (location != -1 && !listed) uniforms.push_back({declared.type, declared.name, location});
        }
    }
    return uniforms;
}

std::vector<std::string> FloatUniformNames(const std::vector<ShaderProgram*>& programs) {
    std::vector<std::string> names;
    for (const ShaderProgram* program : programs)
        for (const ActiveUniform& uniform : program->uniforms)
            if (uniform.type == "float") names.push_back(uniform.name);
    return names;
}
