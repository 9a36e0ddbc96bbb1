#pragma once

// The loaded production's parts, for the tools that look into it.

#include <vector>

#include "Demo.h"
#include "Resource.h"
#include "ShaderProgram.h"

// Every resource of the demo's stages made from files, in the order they load.
std::vector<Resource> ProductionResources(Demo& demo);

// Every program of the demo's stages, in the order they load.
std::vector<ShaderProgram*> ProductionPrograms(Demo& demo);
