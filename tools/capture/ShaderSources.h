#pragma once

#include <string>

#include "Demo.h"

// Writes the two stages of each of the loaded production's programs as the
// production compiles them, its prelude in place, into folder (made if
// missing): N.vert and N.frag for the Nth program in load order. Prints a
// line for each program: "N: Data/Blit.vert Data/Blur.frag" and the names
// it leaves out. A shader checker reads them there, as the driver would.
// A program of a fragment stage alone writes N.frag only.
void WriteShaderSources(Demo& demo, const std::string& folder);
