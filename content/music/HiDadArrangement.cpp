// The example production's piece: a short loop in C major at 120 beats a
// minute, 8 rows a beat at 16 rows a second.
//
//   bar 0  pads and arpeggio, a soft kick on beats 0 and 2
//   bar 1  the beat: kick on every beat, claps, off-beat bass
//   bars 2-3  crash and boom at the cut, sixteenth hats, a short melody
//   bar 4  the C chord rings out and fades (the show has ended at 4:0)

#include "Arrangement.h"
#include "Drums.h"
#include "Synths.h"

const Tempo kHiDadTempo = TempoOf(120);

namespace {

constexpr int kLoopBars = 4;
constexpr int kRingOut = kLoopBars;

struct Chord {
    double bass;
    std::vector<double> notes;
};

// C, A minor, F, G, and C again for the ring-out.
const Chord kChords[kLoopBars + 1] = {
    {48, {55, 60, 64, 67}}, {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {43, {55, 59, 62, 67}}, {48, {55, 60, 64, 67}},
};

int At(int bar, double beat = 0, double step = 0) { return kHiDadTempo.At(bar, beat, step); }

void PlayDrums(Stems& stems) {
    auto kick = [&](int at, double gain) {
        Kick(stems.kick, at, gain);
        stems.kickStarts.push_back(at);
    };
    kick(At(0, 0), 0.6);
    kick(At(0, 2), 0.6);
    for (int bar = 1; bar < kLoopBars; ++bar)
        for (int beat = 0; beat < 4; ++beat) kick(At(bar, beat), 0.9);
    kick(At(kRingOut), 1.0);
    for (int bar = 1; bar < kLoopBars; ++bar)
        for (int beat : {1, 3}) Clap(stems.claps, At(bar, beat), 0.7);
    for (int bar = 0; bar < kLoopBars; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            ClosedHat(stems.hats, At(bar, beat, 2), 0.35, 0.2);
            if (bar >= 2)
                for (int step : {1, 3}) ClosedHat(stems.hats, At(bar, beat, step), 0.2, -0.3);
        }
    Crash(stems.crashes, At(2), 0.45);
    Boom(stems.crashes, At(2), 0.8);
    Crash(stems.crashes, At(kRingOut), 0.4);
    Riser(stems.risers, At(1), kHiDadTempo.SamplesPerBar(), 0.35);
}

void PlayChords(Stems& stems) {
    const int step = kHiDadTempo.SamplesPerStep(), bar = kHiDadTempo.SamplesPerBar();
    static const int pattern[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 2, 1, 3, 3, 2, 1, 0};
    for (int b = 0; b < kLoopBars; ++b) {
        const Chord& chord = kChords[b];
        Pad(stems.pads, At(b), bar, chord.notes, 0.8, 600 + 500 * b, 900 + 500 * b);
        for (int s = 0; s < 16; ++s)
            Pluck(stems.plucks, {At(b, 0, s), step, chord.notes[pattern[s]] + 12, 0.5}, 0.3 + 0.2 * b, s % 2 ? 0.3 : -0.3);
        if (b == 0) continue;
        for (int beat = 0; beat < 4; ++beat) Bass(stems.bass, {At(b, beat, 2), step * 3 / 2, chord.bass, 0.7}, 0.4);
    }
    Pad(stems.pads, At(kRingOut), bar, kChords[kRingOut].notes, 0.9, 2500, 400);
    Bass(stems.bass, {At(kRingOut), bar, kChords[kRingOut].bass, 0.7}, 0.2);
}

// Over F and G: up to the high A, down to the leading note.
void PlayLead(Stems& stems) {
    struct Phrase {
        int bar, step, steps;
        double pitch;
    };
    static const Phrase melody[] = {
        {2, 0, 2, 72}, {2, 2, 2, 77}, {2, 4, 4, 81}, {2, 8, 4, 79}, {2, 12, 4, 77},
        {3, 0, 4, 79}, {3, 4, 4, 74}, {3, 8, 8, 71},  {4, 0, 16, 72},
    };
    const int step = kHiDadTempo.SamplesPerStep();
    for (const Phrase& note : melody)
        Lead(stems.lead, {At(note.bar, 0, note.step), note.steps * step - step / 4, note.pitch, 0.45});
}

}  // namespace

Stems ArrangeHiDad() {
    Stems stems((kLoopBars + 1) * kHiDadTempo.SamplesPerBar());
    PlayDrums(stems);
    PlayChords(stems);
    PlayLead(stems);
    return stems;
}
