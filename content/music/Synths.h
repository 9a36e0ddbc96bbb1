// The pitched instruments. Each call adds one note (or chord) into the
// buffer; pitches are note numbers (69 = A4), times in samples.
#pragma once

#include <vector>

#include "StereoBuffer.h"

struct Note {
    int start;
    int length;
    double pitch;
    double velocity;
};

// Deep bass: two saws and a sine an octave below through a low-pass whose
// opening follows each note; `brightness` (0-1) scales that opening.
void Bass(StereoBuffer& out, const Note& note, double brightness);

// Wide chord of detuned saws; the filter cutoff glides from `cutoffFrom`
// to `cutoffTo` (Hz) over the chord.
void Pad(StereoBuffer& out, int start, int length, const std::vector<double>& pitches, double gain,
         double cutoffFrom, double cutoffTo);

// Short plucked note for arpeggios; `brightness` (0-1) opens its filter.
void Pluck(StereoBuffer& out, const Note& note, double brightness, double pan);

// Singing lead: three detuned saws with a late vibrato.
void Lead(StereoBuffer& out, const Note& note);

// Noise that rises in pitch and loudness over its length, before a drop.
void Riser(StereoBuffer& out, int start, int length, double gain);

// A deep falling sine under the first beat of a section.
void Boom(StereoBuffer& out, int start, double gain);
