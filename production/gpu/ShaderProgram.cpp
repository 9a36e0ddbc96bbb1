#include "ShaderProgram.h"

#include "Sync.h"
#include "UniformDeclarations.h"

std::string ProgramSource::Name() const {
    std::string name = fragmentPath;
    name.erase(0, name.find_last_of('/') + 1);
    for (size_t i = 0; i < leaveOut.size(); ++i) name += (i == 0 ? " " : ", ") + std::string(leaveOut[i]);
    return name;
}

void ShaderProgram::Use() const {
    glUseProgram(program->id);
    for (const ActiveUniform& uniform : uniforms) {
        if (uniform.type != "float" || program->IsSetByCode(uniform.name)) continue;
        const std::string track = Sync::TrackForUniform(uniform.name);
        if (!track.empty()) glUniform1f(uniform.location, Sync::GetValue(track.c_str()));
    }
}

std::vector<ActiveUniform> ActiveUniformsOf(const ProgramSource& source, const Program& program) {
    std::vector<ActiveUniform> uniforms;
    for (const char* path : {source.vertexPath, source.fragmentPath}) {
        for (const UniformDeclaration& declared : DeclaredUniformsOfFile(path)) {
            GLint location = glGetUniformLocation(program.id, declared.name.c_str());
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
