#pragma once

#include <functional>
#include <string>
#include <vector>

class CubeTexture;
class Texture;
struct ShaderProgram;

// A GPU resource of an effect together with the files it is made from: a
// program's two stages first, then any file they share. The effects load through it, and the preview
// makes a resource again through it when one of its files changes, so a
// reload builds exactly what loading builds.
//
// make builds a new resource in full first and only then puts it in place
// of the one held, which is deleted. When a file cannot be read or the
// resource cannot be built, the one held stays as it was and the
// Oru::Exception goes on; fileAtFault, when given, then names the file that
// was being read or compiled, or is empty when the files fail only together
// (two stages that do not link).
struct Resource {
    std::vector<std::string> files;
    std::function<void(std::string* fileAtFault)> make;
};

// Makes each resource in order; the first failure goes on.
void MakeAll(const std::vector<Resource>& resources);

// A program made from the files its source names. A new program replaces
// the one held only once it has linked.
Resource ProgramResource(ShaderProgram& program);
std::vector<Resource> ProgramResources(const std::vector<ShaderProgram*>& programs);

// A texture decoded from a picture file.
Resource PictureResource(const std::string& path, Texture*& texture);
// A cube texture from a picture holding its faces as a cross.
Resource PictureResource(const std::string& path, CubeTexture*& texture);
