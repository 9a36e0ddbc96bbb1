#pragma once

// The loaded production's parts, for the tools that look into it.

#include <vector>

#include "Resource.h"
#include "ShaderProgram.h"

// Every resource of the effects made from files, in the order they load.
std::vector<Resource> ProductionResources();

// Every program of the effects, in the order they load.
std::vector<ShaderProgram*> ProductionPrograms();
