/*
 * Gathers one line of text for each thing left unconnected, first by going through the tracks and
 * then through the programs. A track is checked against the float uniforms of all the programs
 * together, while a uniform is checked against the code and the tracks, and stage inputs are
 * compared in the text of the two shader files. Call it after a frame has been drawn, or uniforms
 * that the code sets while drawing count as unset.
 */
#include "LooseEnds.h"

#include <algorithm>

#include "Sync.h"
#include "TrackReaders.h"
#include "UniformDeclarations.h"

namespace {

bool SameFiles(const ProgramSource& a, const ProgramSource& b) {
    return a.vertexPath == b.vertexPath && a.fragmentPath == b.fragmentPath;
}

// "Data/Blit.vert and Data/Mix.frag", or a scene's fragment file alone.
std::string FilesOf(const ProgramSource& source) {
    return source.vertexPath.empty() ? source.fragmentPath : source.vertexPath + " and " + source.fragmentPath;
}

// Whether the code has set this uniform in any program made from the same
// files: the frame drawn may have taken a variant that does not keep it.
bool IsSetByCode(const std::vector<ShaderProgram*>& programs, const ShaderProgram& owner, const std::string& name) {
    // program->program is tested first, so an entry that holds no program is passed over instead
    // of being asked about its uniforms.
    for (const ShaderProgram* program : programs)
        if (program->program && SameFiles(program->source, owner.source) && (*program)->IsSetByCode(name)) return true;
    return false;
}

}  // namespace

std::vector<std::string> LooseEnds(const std::vector<ShaderProgram*>& programs) {
    std::vector<std::string> lines;
    const std::vector<std::string> floatUniforms = FloatUniformNames(programs);
    for (const std::string& track : Sync::TrackNames())
        if (!IsTrackRead(track, floatUniforms))
            lines.push_back("track '" + track + "' in Data/ is read by nothing: the code does not read it and no shader has 'uniform float " +
                            UniformNameOfTrack(track) + "'");
    for (const ShaderProgram* program : programs) {
        for (const ActiveUniform& uniform : program->uniforms) {
            // Only a float can be set by a track; a uniform of another type has to be set by the
            // code, even when a track would match its name.
            bool byTrack = uniform.type == "float" && !Sync::TrackForUniform(uniform.name).empty();
            if (byTrack || IsSetByCode(programs, *program, uniform.name)) continue;
            std::string line = "uniform " + uniform.type + " " + uniform.name + " of " + FilesOf(program->source) +
                               " is set by neither the code nor a track";
            // Programs made from the same files give the same line, so it is kept once; comparing
            // the finished text also keeps apart uniforms of one name in different files.
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        }
        const std::string vertex = program->source.vertexPath, fragment = program->source.fragmentPath;
        // A scene has no vertex file to name, so the message says that instead of showing an empty
        // path.
        const std::string writer = vertex.empty() ? "a vertex stage (a scene has none)" : vertex;
        for (const std::string& input : InputsNotWrittenByVertexStage(GlslFileText(vertex), GlslFileText(fragment))) {
            std::string line = "input " + input + " of " + fragment + " is never written by " + writer +
                               ": it reads undefined values";
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        }
    }
    return lines;
}
