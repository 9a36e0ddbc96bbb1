/*
 * Pairs lists of files with closures that load a GPU object and put it in place of the held one.
 * Each closure builds the replacement first, so an exception leaves the old object in use, and it
 * records a file before reading it, so the record is right when something throws. The closures
 * keep references to the caller's pointer or program, which must outlive them.
 */
#include "Resource.h"

#include <memory>
#include <utility>

#include "CubeTexture.h"
#include "ShaderProgram.h"
#include "Texture.h"

namespace {

void Blame(std::string* fileAtFault, const std::string& path) {
    if (fileAtFault) *fileAtFault = path;
}

template <typename PictureTexture>
Resource MakePictureResource(const std::string& path, PictureTexture*& texture) {
    return {{path}, [path, &texture](std::string* fileAtFault) {
                Blame(fileAtFault, path);
                // The constructor may throw, so it runs before the delete; on a first load the
                // pointer may be null, and deleting null does nothing.
                PictureTexture* made = new PictureTexture(path.c_str());
                delete texture;
                texture = made;
            }};
}

// The files of a program: its stages, then its constants file if any.
std::vector<std::string> FilesOf(const ProgramSource& source) {
    std::vector<std::string> files;
    if (!source.vertexPath.empty()) files.push_back(source.vertexPath);
    files.push_back(source.fragmentPath);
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
                // A scratch program takes every step that can fail; if one throws, it is destroyed
                // with what it holds and held is untouched.
                ShaderProgram made(source);
                if (source.constants) Blame(fileAtFault, source.constants->path);
                Prelude prelude = PreludeOf(source);
                if (!source.vertexPath.empty()) {
                    Blame(fileAtFault, source.vertexPath);
                    made.vertex = std::make_unique<Shader>(source.vertexPath.c_str(), GL_VERTEX_SHADER, prelude.text.c_str());
                }
                Blame(fileAtFault, source.fragmentPath);
                made.fragment = std::make_unique<Shader>(source.fragmentPath.c_str(), GL_FRAGMENT_SHADER, prelude.text.c_str());
                // With one stage, a failed link can be put down to its file; with two, neither
                // alone is at fault, so the name is emptied.
                Blame(fileAtFault, made.vertex ? "" : source.fragmentPath);
                made.program = made.vertex ? std::make_unique<Program>(made.vertex.get(), made.fragment.get())
                                           : std::make_unique<Program>(made.fragment.get());
                // Uniform locations belong to one linked program, so they are queried anew and
                // swapped in together with it.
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

Resource PictureResource(const std::string& path, Texture*& texture) { return MakePictureResource(path, texture); }

Resource PictureResource(const std::string& path, CubeTexture*& texture) { return MakePictureResource(path, texture); }
