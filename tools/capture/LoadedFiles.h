#pragma once

#include <string>
#include <vector>

#include "Demo.h"

// The files that the loaded production reads: its settings file when there
// is one, its programs' shaders and its pictures in the order they load,
// its music, then the track files of Data/ that its code or one of its
// uniforms reads. A release packs these and no others.
std::vector<std::string> LoadedFiles(Demo& demo);
