/*
 * Balances the stems into one mix and adds the shared effects. The kick positions first become two
 * gain curves, which duck the bass deeply and the chords and lead more lightly. The echo has to be
 * computed before the room, because its output also feeds the reverb; both returns are added last.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Delay.h"
#include "Reverb.h"
#include "Timing.h"

namespace {

// Gain that dips under each kick and swells back within half a beat: the
// "pumping" of a side-chained compressor. 1 where no kick plays.
std::vector<float> Pumping(const std::vector<int>& kickStarts, int length, double depth, const Tempo& tempo) {
    const int dip = kSampleRate / 400;  // a short slope down avoids a click
    const int recovery = tempo.samplesPerBeat * 55 / 100;
    std::vector<float> gain(length, 1.0f);
    for (int start : kickStarts)
        for (int n = 0; n < dip + recovery && start + n < length; ++n) {
            // x runs from 1 to 0 during the dip, then from 0 to 1 during the recovery. With depth
            // 0.8 the gain falls to 0.2 and is back at 0.8 halfway through the recovery.
            double x = n < dip ? 1 - static_cast<double>(n) / dip : static_cast<double>(n - dip) / recovery;
            double duck = depth * (n < dip ? 1 - x : (1 - x) * (1 - x));
            // Where two kicks' curves overlap the lower gain wins; otherwise the start of the
            // later one would jump back to 1.
            gain[start + n] = std::min(gain[start + n], static_cast<float>(1 - duck));
        }
    return gain;
}

// Adds `source` times `level`, and times the pumping gain when one is given.
void AddBus(StereoBuffer& mix, const StereoBuffer& source, double level, const std::vector<float>* pumping = nullptr) {
    // The source and the pumping curve must be at least as long as the mix.
    for (int n = 0; n < mix.Length(); ++n) {
        double gain = level * (pumping ? (*pumping)[n] : 1.0f);
        mix.left[n] += static_cast<float>(source.left[n] * gain);
        mix.right[n] += static_cast<float>(source.right[n] * gain);
    }
}

}  // namespace

StereoBuffer MixDown(const Stems& stems, const Tempo& tempo) {
    const int length = stems.kick.Length();
    std::vector<float> deep = Pumping(stems.kickStarts, length, 0.8, tempo);
    std::vector<float> soft = Pumping(stems.kickStarts, length, 0.45, tempo);

    StereoBuffer mix(length), echoSend(length), roomSend(length);
    AddBus(mix, stems.kick, 0.6);
    AddBus(mix, stems.claps, 0.72);
    AddBus(mix, stems.hats, 0.85);
    AddBus(mix, stems.crashes, 0.5);
    AddBus(mix, stems.risers, 0.45);
    AddBus(mix, stems.bass, 0.48, &deep);
    AddBus(mix, stems.pads, 0.57, &soft);
    AddBus(mix, stems.plucks, 0.3, &soft);
    AddBus(mix, stems.lead, 0.54, &soft);

    AddBus(echoSend, stems.plucks, 0.25, &soft);
    // Unlike its dry signal, the lead enters the echo without pumping, so its repeats don't dip.
    AddBus(echoSend, stems.lead, 0.3);
    // At three quarters of a beat, the first three repeats of a note on the beat fall between
    // beats.
    StereoBuffer echoes = PingPongDelay(echoSend, tempo.samplesPerBeat * 3 / 4, 0.4);

    AddBus(roomSend, stems.claps, 0.5);
    AddBus(roomSend, stems.pads, 0.35);
    AddBus(roomSend, stems.plucks, 0.3);
    AddBus(roomSend, stems.lead, 0.4);
    AddBus(roomSend, stems.risers, 0.4);
    AddBus(roomSend, echoes, 0.5);
    StereoBuffer room = Reverb(roomSend, {0.85, 0.5, 0.02});

    AddBus(mix, echoes, 0.5);
    AddBus(mix, room, 0.45);
    return mix;
}
