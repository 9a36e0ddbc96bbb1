// Mixes the instrument buses into one stereo signal: levels, the pumping
// of bass and chords under each kick, and the shared echo and room.
#pragma once

#include "Arrangement.h"
#include "StereoBuffer.h"
#include "Timing.h"

// The pumping and the echo keep time with the piece's tempo.
StereoBuffer MixDown(const Stems& stems, const Tempo& tempo);
