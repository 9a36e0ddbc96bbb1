// The piece itself: its sections, chords, melody and drum patterns, played
// into one bus per instrument.
//
// Sections, in bars of 4 beats (32 rows):
//   intro      bars 0-3    pads and arpeggio open up, a soft heartbeat
//   build      bars 4-7    beat and bass come in, snare roll and riser
//   drop       bars 8-15   full beat, rolling bass, lead melody, pumping
//   breakdown  bars 16-18  no beat; chords rise through F, G, E to the end
//   final hit  bar 19      one last A minor chord rings out to bar 22
#pragma once

#include <vector>

#include "StereoBuffer.h"
#include "Timing.h"

struct Stems {
    explicit Stems(int length);

    StereoBuffer kick, claps, hats, crashes, bass, pads, plucks, lead, risers;
    std::vector<int> kickStarts;  // where the kicks fall, for the pumping
};

// The production's piece, at kTempo.
Stems Arrange();

// The example production's piece (examples/hi-dad): 4 bars in C major at
// 120 beats a minute and a bar for the last chord to ring out.
extern const Tempo kHiDadTempo;
Stems ArrangeHiDad();
