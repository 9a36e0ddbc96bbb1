/*
 * Writes out the shader text of each loaded program for use outside the production. Each program's
 * prelude is built once and put in front of both its stages, and the printed line ties the file
 * number to the sources.
 */
#include "ShaderSources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "CaptureError.h"
#include "ProductionParts.h"
#include "Shader.h"

namespace {

void WriteText(const std::string& path, const Oru::String& text) {
    std::ofstream file(path, std::ios::binary);
    file << text.GetData();
    // Flushing brings out write errors that buffering would hide until the file closes.
    if (!file.flush()) throw CaptureError("cannot write " + path);
}

}  // namespace

void WriteShaderSources(Demo& demo, const std::string& folder) {
    std::error_code error;
    // A folder that already exists sets no error.
    std::filesystem::create_directories(folder, error);
    if (error) throw CaptureError("cannot make the folder " + folder + ": " + error.message());
    int number = 0;
    for (const ShaderProgram* program : ProductionPrograms(demo)) {
        const ProgramSource& source = program->source;
        const Oru::String prelude = PreludeOf(source).text.c_str();
        // The number rises for each program, even one without a vertex stage, so it matches the
        // load order.
        const std::string stem = folder + "/" + std::to_string(++number);
        if (!source.vertexPath.empty()) WriteText(stem + ".vert", ShaderSource(source.vertexPath.c_str(), prelude));
        WriteText(stem + ".frag", ShaderSource(source.fragmentPath.c_str(), prelude));
        std::string madeFrom = source.vertexPath.empty() ? source.fragmentPath : source.vertexPath + " " + source.fragmentPath;
        for (const char* name : source.leaveOut) madeFrom += std::string(" ") + name;
        std::printf("%d: %s\n", number, madeFrom.c_str());
    }
}
