#pragma once

// The tracks, uniforms and stage inputs that nothing connects: a track in
// Data/ that neither the code nor a uniform reads, an active uniform that
// neither the code nor a track sets, and a fragment stage's input that its
// vertex stage never writes (read from the files' text: GL 3.0 has no query
// for a stage's inputs, and Mesa links such a program without a word). What the code sets is known from the frames
// drawn so far; programs made from the same files are set by the same code,
// so a variant not drawn yet counts with those that were.

#include <string>
#include <vector>

#include "ShaderProgram.h"

// One line a loose end, in the order of the tracks' names and then of the
// programs; empty when everything is connected.
std::vector<std::string> LooseEnds(const std::vector<ShaderProgram*>& programs);
