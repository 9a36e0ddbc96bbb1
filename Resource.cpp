/*
 * Pairs source paths with a make function that builds a new object before it replaces the old one
 * through a captured reference. Calling make again therefore reloads, and a constructor that
 * throws leaves the previous object in use.
 */
#include "Resource.h"

#include <memory>

#include "CubeTexture.h"
#include "Program.h"
#include "Shader.h"
#include "Texture.h"

namespace {

// Called before the step it covers, so after an exception the string still names the file being
// loaded. Null turns the reporting off.
void Blame(std::string* fileAtFault, const char* path) {
    if (fileAtFault) *fileAtFault = path;
}

template <typename PictureTexture>
Resource MakePictureResource(const char* path, PictureTexture*& texture) {
    // Captures a bare path pointer and a reference to the owner's pointer; both must outlive the
    // Resource.
    return {{path}, [path, &texture](std::string* fileAtFault) {
                Blame(fileAtFault, path);
                PictureTexture* made = new PictureTexture(path);
                delete texture;
                texture = made;
            }};
}

}  // namespace

void MakeAll(const std::vector<Resource>& resources) {
    // An exception stops the loop here, and resources already made stay with their owners.
    for (const Resource& resource : resources) resource.make(nullptr);
}

Resource ProgramResource(const char* vertexPath, const char* fragmentPath, Shader*& vertexShader,
                         Shader*& fragmentShader, Program*& program, const char* fragmentDefinitions) {
    return {{vertexPath, fragmentPath},
            [vertexPath, fragmentPath, fragmentDefinitions, &vertexShader, &fragmentShader,
             &program](std::string* fileAtFault) {
                Blame(fileAtFault, vertexPath);
                // Held by unique_ptr so that a failure in the fragment stage or the link frees it.
                std::unique_ptr<Shader> vertex(new Shader(vertexPath, GL_VERTEX_SHADER));
                Blame(fileAtFault, fragmentPath);
                // An empty string selects the constructor without definitions; null is not
                // allowed, as the first character is read.
                std::unique_ptr<Shader> fragment(*fragmentDefinitions
                                                     ? new Shader(fragmentPath, GL_FRAGMENT_SHADER, fragmentDefinitions)
                                                     : new Shader(fragmentPath, GL_FRAGMENT_SHADER));
                Blame(fileAtFault, "");
                // The last step that may throw: below it, all three pointers change together.
                Program* linked = new Program(vertex.get(), fragment.get());

                // The stages go before their program, as the effects release them.
                delete vertexShader;
                delete fragmentShader;
                delete program;
                vertexShader = vertex.release();
                fragmentShader = fragment.release();
                program = linked;
            }};
}

Resource PictureResource(const char* path, Texture*& texture) { return MakePictureResource(path, texture); }

Resource PictureResource(const char* path, CubeTexture*& texture) { return MakePictureResource(path, texture); }
