#pragma once

// The clock's state and the operations on a given state. Sync's own
// operations use them on Sync::Instance(); tests and benchmarks build states
// of their own, so that each starts fresh and reads tracks from its own folder.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Sync.h"
#include "TrackStore.h"

namespace Sync {

struct State {
    Audio* audio;
    uint32_t start;  // timeGetTime at initialisation
    TrackStore* store;
    double rowRate;
    bool trackNamesListed;
    std::vector<std::string> trackNames;  // of the track files under the store's prefix
    // The track each uniform name asked for so far takes, found once per
    // listing of the track files rather than on every frame.
    std::map<std::string, std::string> trackForUniform;
};

// Starts the wall clock now and creates an empty store with this prefix;
// no audio. Throws Oru::Exception ("Could not initialize sync") when the
// store cannot be created. The row rate is left as it is.
void Initialize(State& state, const char* prefix);

double GetTime(const State& state);
double GetRow(const State& state);
float GetValue(State& state, const char* name);
void ReloadTracks(State& state);
const std::vector<std::string>& TrackNames(State& state);
std::string TrackForUniform(State& state, const std::string& uniformName);

}  // namespace Sync
