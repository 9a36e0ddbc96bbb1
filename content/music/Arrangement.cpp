/*
 * Writes the song as timed notes and hits, section by section. Arrange makes a set of empty stems
 * of the song's length, and each Play function then adds its part to stems that no other Play
 * function touches. The section constants say which bars a part covers, At turns bar, beat and
 * step into a sample position, and ChordOfBar gives bass, pads and arpeggio the same harmony.
 * Bars, beats and steps count from 0.
 */
#include "Arrangement.h"

#include <cmath>

#include "Drums.h"
#include "Synths.h"
#include "Timing.h"

namespace {

// First bar of each section; a section ends where the next begins. The breakdown is thus bars 16
// to 18. Changing one of these also affects the chord tables and the melody, which assume the
// present lengths.
constexpr int kIntro = 0, kBuild = 4, kDrop = 8, kBreakdown = 16, kFinal = 19;

// Notes count semitones, so adding 12 raises one by an octave. The arpeggio indexes notes 0 to 3,
// so a chord needs at least four.
struct Chord {
    double bass;                // bass note, an octave above its sub
    std::vector<double> notes;  // pad voicing, low to high
};

// The voicings all stay within 55 to 69, so the pads move little between chords: from kAm to kF
// only 64 changes, to 65.
const Chord kAm = {45, {57, 60, 64, 69}};
const Chord kF = {41, {57, 60, 65, 69}};
const Chord kC = {48, {55, 60, 64, 67}};
const Chord kG = {43, {55, 59, 62, 67}};
const Chord kE = {40, {56, 59, 64, 68}};

// Tests the later sections first, so the four-bar loop serves only bars before the breakdown.
// Build and drop start on multiples of four and therefore on kAm.
const Chord& ChordOfBar(int bar) {
    if (bar >= kFinal) return kAm;
    if (bar >= kBreakdown) {
        // One chord for each breakdown bar; a longer breakdown would read past the end unless this
        // table grows with it.
        static const Chord* const rise[3] = {&kF, &kG, &kE};
        return *rise[bar - kBreakdown];
    }
    static const Chord* const loop[4] = {&kAm, &kF, &kC, &kG};
    return *loop[bar % 4];
}

// Linear ramp from `from` to `to` as `bar` goes from `first` to `last`.
double Ramp(int bar, int first, int last, double from, double to) {
    // Reaches `to` exactly at `last` and runs on beyond it, without clamping. The two bars must
    // differ.
    return from + (to - from) * (bar - first) / static_cast<double>(last - first);
}

void PlayKicks(Stems& stems) {
    // Sounds a kick and records its start together, so stems.kickStarts matches the audio. Adding
    // a kick by calling Kick directly would leave it out of that list.
    auto kick = [&](int at, double gain) {
        Kick(stems.kick, at, gain);
        stems.kickStarts.push_back(at);
    };
    for (int bar = kIntro + 1; bar < kBuild; ++bar) kick(At(bar), 0.55);  // the intro's heartbeat
    // Stops a bar before the drop, leaving bar 7 to the snare roll.
    for (int bar = kBuild; bar < kBuild + 3; ++bar)
        for (int beat = 0; beat < 4; ++beat) kick(At(bar, beat), 0.8);
    for (int bar = kDrop; bar < kBreakdown; ++bar)
        for (int beat = 0; beat < 4; ++beat) kick(At(bar, beat), 1.0);
    kick(At(kBreakdown), 0.9);
    kick(At(kFinal), 1.0);
}

// A roll of evenly spaced snare hits that grows louder.
void SnareRoll(Stems& stems, int from, int to, int spacing, double gainFrom, double gainTo) {
    // `to` itself gets no hit, so the last one stays a little under gainTo. Four hits from 0.25 to
    // 0.4 have gains 0.25, 0.2875, 0.325 and 0.3625, and a roll that follows can start at 0.4.
    for (int at = from; at < to; at += spacing) {
        double x = static_cast<double>(at - from) / (to - from);
        Snare(stems.claps, at, gainFrom + (gainTo - gainFrom) * x);
    }
}

void PlaySnaresAndClaps(Stems& stems) {
    for (int bar = kBuild + 1; bar < kBuild + 3; ++bar)
        for (int beat : {1, 3}) Clap(stems.claps, At(bar, beat), 0.7);
    // The build's last bar: eighths, then sixteenths, then thirty-seconds.
    int roll = kDrop - 1;
    // Each roll starts at the position and gain where the one before ends, so the three sound as
    // one. Beat 4 of this bar is the first beat of the drop.
    SnareRoll(stems, At(roll, 0), At(roll, 2), kSamplesPerStep * 2, 0.25, 0.4);
    SnareRoll(stems, At(roll, 2), At(roll, 3), kSamplesPerStep, 0.4, 0.55);
    SnareRoll(stems, At(roll, 3), At(roll, 4), kSamplesPerStep / 2, 0.55, 0.8);
    for (int bar = kDrop; bar < kBreakdown; ++bar)
        for (int beat : {1, 3}) Clap(stems.claps, At(bar, beat), 0.8);
    SnareRoll(stems, At(kBreakdown - 1, 3), At(kBreakdown), kSamplesPerStep, 0.35, 0.6);
    for (int bar = kBreakdown; bar < kBreakdown + 2; ++bar) Clap(stems.claps, At(bar, 2), 0.6);
    // Twelve sixteenths over three beats, then eight thirty-seconds lead into the final section.
    SnareRoll(stems, At(kFinal - 1, 0), At(kFinal - 1, 3), kSamplesPerStep, 0.15, 0.5);
    SnareRoll(stems, At(kFinal - 1, 3), At(kFinal), kSamplesPerStep / 2, 0.5, 0.8);
    Clap(stems.claps, At(kFinal), 0.8);
}

void PlayHats(Stems& stems) {
    for (int bar = kIntro + 2; bar < kBuild; ++bar)
        for (int beat = 0; beat < 4; ++beat) ClosedHat(stems.hats, At(bar, beat, 2), 0.35, 0.2);
    // The build's hats thicken: closed off-beats, then open ones with sixteenths.
    for (int bar = kBuild; bar < kDrop; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            if (bar < kBuild + 2) {
                ClosedHat(stems.hats, At(bar, beat, 2), 0.35, 0.15);
                continue;
            }
            OpenHat(stems.hats, At(bar, beat, 2), 0.3, 0.15);
            for (int step : {1, 3}) ClosedHat(stems.hats, At(bar, beat, step), 0.25, -0.25);
        }
    // The 0.0 only keeps the index equal to the step; the loop below skips step 2.
    static const double accents[4] = {0.35, 0.22, 0.0, 0.28};  // the off-beat eighth is an open hat
    for (int bar = kDrop; bar < kBreakdown; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            for (int step : {0, 1, 3}) ClosedHat(stems.hats, At(bar, beat, step), accents[step], step == 1 ? -0.3 : 0.25);
            OpenHat(stems.hats, At(bar, beat, 2), 0.42, 0.1);
        }
    for (int bar = kBreakdown; bar < kBreakdown + 2; ++bar)
        for (int beat = 0; beat < 4; ++beat) ClosedHat(stems.hats, At(bar, beat, 2), 0.25, 0.3);
}

void PlayEffects(Stems& stems) {
    Crash(stems.crashes, At(kBuild), 0.25);
    for (int bar : {kDrop, kDrop + 4, kBreakdown, kFinal}) Crash(stems.crashes, At(bar), 0.45);
    Boom(stems.crashes, At(kDrop), 0.9);
    Boom(stems.crashes, At(kBreakdown), 0.6);
    Boom(stems.crashes, At(kFinal), 0.9);
    // Start plus length must land on a section's first beat: bar 6 plus two bars is the drop, and
    // the riser below ends at kFinal.
    Riser(stems.risers, At(kBuild + 2), 2 * kSamplesPerBar, 0.5);
    Riser(stems.risers, At(kFinal - 1), kSamplesPerBar, 0.4);
}

// The build's bass covers bars 4 to 6, with filter values 0.1, 0.3 and 0.5, and rests in bar 7 as
// the kick does.
void PlayBass(Stems& stems) {
    // Build: off-beat eighths whose filter opens bar by bar.
    for (int bar = kBuild; bar < kBuild + 3; ++bar)
        for (int beat = 0; beat < 4; ++beat)
            Bass(stems.bass, {At(bar, beat, 2), kSamplesPerStep * 3 / 2, ChordOfBar(bar).bass, 0.65},
                 Ramp(bar, kBuild, kBuild + 2, 0.1, 0.5));
    // Drop: rolling sixteenths between the kicks, an octave jump at each bar's end.
    for (int bar = kDrop; bar < kBreakdown; ++bar)
        for (int beat = 0; beat < 4; ++beat)
            for (int step = 1; step < 4; ++step) {
                double pitch = ChordOfBar(bar).bass + (beat == 3 && step == 3 ? 12 : 0);
                double velocity = step == 1 ? 0.9 : 0.75;
                // Lasts nine tenths of a step, leaving a short gap before the next sixteenth.
                Bass(stems.bass, {At(bar, beat, step), kSamplesPerStep * 9 / 10, pitch, velocity}, 0.65);
            }
    for (int bar = kBreakdown; bar < kFinal; ++bar)
        Bass(stems.bass, {At(bar), kSamplesPerBar - kSamplesPerStep, ChordOfBar(bar).bass, 0.55}, 0.0);
    Bass(stems.bass, {At(kFinal), 2 * kSamplesPerBar, ChordOfBar(kFinal).bass, 0.8}, 0.3);
}

void PlayPads(Stems& stems) {
    // Each bar sweeps from its own ramp value to that of the next bar, so the sweep is continuous
    // inside a section: the intro goes 320 to 615, then 615 to 910. It jumps between drop and
    // breakdown, from 3200 down to 1200.
    for (int bar = kIntro; bar < kFinal; ++bar) {
        double from, to, gain;
        if (bar < kBuild) {
            from = Ramp(bar, kIntro, kBuild, 320, 1500), to = Ramp(bar + 1, kIntro, kBuild, 320, 1500), gain = 0.9;
        } else if (bar < kDrop) {
            from = Ramp(bar, kBuild, kDrop, 1500, 3200), to = Ramp(bar + 1, kBuild, kDrop, 1500, 3200), gain = 0.7;
        } else if (bar < kBreakdown) {
            from = to = 3200, gain = 0.75;
        } else {
            from = Ramp(bar, kBreakdown, kFinal, 1200, 4500), to = Ramp(bar + 1, kBreakdown, kFinal, 1200, 4500), gain = 1.0;
        }
        Pad(stems.pads, At(bar), kSamplesPerBar, ChordOfBar(bar).notes, gain, from, to);
    }
    Pad(stems.pads, At(kFinal), 2 * kSamplesPerBar, ChordOfBar(kFinal).notes, 1.0, 4000, 500);
}

void PlayArpeggio(Stems& stems) {
    // Indexes into the chord's notes, one per sixteenth of the bar. Over kAm, the first four steps
    // play 69, 72, 76 and 81 after the octave shift.
    static const int pattern[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 2};
    for (int bar = kIntro; bar < kFinal; ++bar) {
        double brightness, velocity;
        // Brightness is one value per bar, so the ramps end on a section's last bar to reach their
        // top: the intro has 0, 0.15, 0.3 and 0.45.
        if (bar < kBuild) brightness = Ramp(bar, kIntro, kBuild - 1, 0.0, 0.45), velocity = 0.55;
        else if (bar < kDrop) brightness = Ramp(bar, kBuild, kDrop - 1, 0.5, 1.0), velocity = 0.45;
        else if (bar < kBreakdown) brightness = 0.7, velocity = 0.4;
        else brightness = 0.6, velocity = 0.55;
        const Chord& chord = ChordOfBar(bar);
        for (int step = 0; step < 16; ++step) {
            double pitch = chord.notes[pattern[step]] + 12;
            Pluck(stems.plucks, {At(bar, 0, step), kSamplesPerStep, pitch, velocity}, brightness, step % 2 ? 0.35 : -0.35);
        }
    }
}

// The drop's melody in A minor, four bars played twice with a new ending.
void PlayLead(Stems& stems) {
    // `bar` counts from the start of the passage, `step` is the sixteenth within that bar and
    // `steps` the length. In the tables below, the lengths in each bar add up to 16, so the line
    // has no holes or overlaps.
    struct Phrase {
        int bar, step, steps;
        double pitch;
    };
    static const Phrase melody[] = {
        {0, 0, 2, 69}, {0, 2, 2, 72}, {0, 4, 3, 76}, {0, 7, 1, 74}, {0, 8, 2, 76}, {0, 10, 2, 79}, {0, 12, 4, 76},
        {1, 0, 3, 77}, {1, 3, 1, 76}, {1, 4, 4, 72}, {1, 8, 2, 69}, {1, 10, 2, 72}, {1, 12, 2, 74}, {1, 14, 2, 72},
        {2, 0, 2, 72}, {2, 2, 2, 76}, {2, 4, 3, 79}, {2, 7, 1, 76}, {2, 8, 2, 79}, {2, 10, 2, 81}, {2, 12, 4, 79},
    };
    static const std::vector<Phrase> firstEnding = {
        {3, 0, 3, 74}, {3, 3, 1, 71}, {3, 4, 4, 74}, {3, 8, 4, 79}, {3, 12, 2, 76}, {3, 14, 2, 74},
    };
    static const std::vector<Phrase> secondEnding = {
        {3, 0, 2, 74}, {3, 2, 2, 79}, {3, 4, 4, 83}, {3, 8, 2, 81}, {3, 10, 2, 79}, {3, 12, 2, 76}, {3, 14, 2, 74},
    };
    auto play = [&](const Phrase& note, int firstBar, double velocity) {
        // Ends a quarter step early to separate neighbouring notes: a two-step note lasts 1.75
        // steps.
        Lead(stems.lead, {At(firstBar + note.bar, 0, note.step), note.steps * kSamplesPerStep - kSamplesPerStep / 4,
                          note.pitch, velocity});
    };
    // The halves start at bars 8 and 12 and share three bars; only the fourth differs, the second
    // ending climbing to 83.
    for (int half = 0; half < 2; ++half) {
        int firstBar = kDrop + 4 * half;
        for (const Phrase& note : melody) play(note, firstBar, 0.5);
        for (const Phrase& note : half == 0 ? firstEnding : secondEnding) play(note, firstBar, 0.5);
    }
    // The breakdown sings over the rising chords, then the final note.
    static const Phrase longNotes[] = {
        {0, 0, 8, 72}, {0, 8, 8, 69}, {1, 0, 8, 74}, {1, 8, 8, 71}, {2, 0, 8, 76}, {2, 8, 4, 80}, {2, 12, 4, 83},
    };
    // The last long note, 83, leads down to the closing 81, held for one bar.
    for (const Phrase& note : longNotes) play(note, kBreakdown, 0.45);
    play({0, 0, 16, 81}, kFinal, 0.5);
}

}  // namespace

// Gives all the audio stems the same length, so one sample position means the same moment in each.
Stems::Stems(int length)
    : kick(length), claps(length), hats(length), crashes(length), bass(length), pads(length), plucks(length),
      lead(length), risers(length) {}

Stems Arrange() {
    Stems stems(kSongLength);
    PlayKicks(stems);
    PlaySnaresAndClaps(stems);
    PlayHats(stems);
    PlayEffects(stems);
    PlayBass(stems);
    PlayPads(stems);
    PlayArpeggio(stems);
    PlayLead(stems);
    return stems;
}
