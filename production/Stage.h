#pragma once

#include <vector>

#include "Resource.h"
#include "ShaderProgram.h"

// A stage of the production made from files: the screen post-process, the
// glow, the scene. Each is made once, on first request, and kept until the
// program exits; the tools look into its programs, and the preview makes
// its resources again when their files change.
class Stage {
public:
    // The programs, in the order they load.
    virtual std::vector<ShaderProgram*> Programs() = 0;
    // The programs and pictures, made from files, in the order they load.
    virtual std::vector<Resource> Resources() { return ProgramResources(Programs()); }

protected:
    ~Stage() = default;
};
