#include "Resource.h"

#include <memory>
#include <utility>

#include "CubeTexture.h"
#include "ShaderProgram.h"
#include "Texture.h"

namespace {

void Blame(std::string* fileAtFault, const char* path) {
    if (fileAtFault) *fileAtFault = path;
}

template <typename PictureTexture>
Resource MakePictureResource(const char* path, PictureTexture*& texture) {
    return {{path}, [path, &texture](std::string* fileAtFault) {
                Blame(fileAtFault, path);
                PictureTexture* made = new PictureTexture(path);
                delete texture;
                texture = made;
            }};
}

// The files of a program: its stages, then its constants file if any.
std::vector<std::string> FilesOf(const ProgramSource& source) {
    std::vector<std::string> files = {source.vertexPath, source.fragmentPath};
    if (source.constants) files.push_back(source.constants->path);
    return files;
}

}  // namespace

void MakeAll(const std::vector<Resource>& resources) {
    for (const Resource& resource : resources) resource.make(nullptr);
}

Resource ProgramResource(ShaderProgram& held) {
    const ProgramSource& source = held.source;
    return {FilesOf(source), [&held, &source](std::string* fileAtFault) {
                ShaderProgram made(source);
                if (source.constants) Blame(fileAtFault, source.constants->path);
                Prelude prelude = PreludeOf(source);
                Blame(fileAtFault, source.vertexPath);
                made.vertex = std::make_unique<Shader>(source.vertexPath, GL_VERTEX_SHADER, prelude.text.c_str());
                Blame(fileAtFault, source.fragmentPath);
                made.fragment = std::make_unique<Shader>(source.fragmentPath, GL_FRAGMENT_SHADER, prelude.text.c_str());
                Blame(fileAtFault, "");
                made.program = std::make_unique<Program>(made.vertex.get(), made.fragment.get());
                made.uniforms = ActiveUniformsOf(source, *made.program);
                made.constants = prelude.constants;

                // The one held goes with made, its program first.
                std::swap(held.vertex, made.vertex);
                std::swap(held.fragment, made.fragment);
                std::swap(held.program, made.program);
                std::swap(held.uniforms, made.uniforms);
                std::swap(held.constants, made.constants);
            }};
}

std::vector<Resource> ProgramResources(const std::vector<ShaderProgram*>& programs) {
    std::vector<Resource> resources;
    for (ShaderProgram* program : programs) resources.push_back(ProgramResource(*program));
    return resources;
}

Resource PictureResource(const char* path, Texture*& texture) { return MakePictureResource(path, texture); }

Resource PictureResource(const char* path, CubeTexture*& texture) { return MakePictureResource(path, texture); }
