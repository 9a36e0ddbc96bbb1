#include "SyncState.h"

#include <Win32.h>
#include <oru/Exception.h>

#include "Audio.h"

namespace Sync {

void Initialize(State& state, const char* prefix) {
    state.start = timeGetTime();
    state.store = TrackStore::Create(prefix);
    if (!state.store) throw Oru::Exception("Could not initialize sync", "src\\Sync", 48);
    state.audio = nullptr;
}

double GetTime(const State& state) {
    if (state.audio && state.audio->IsLoaded()) return state.audio->GetPosition();
    // Unsigned arithmetic stays right across the timer's wrap-around.
    uint32_t elapsed = timeGetTime() - state.start;
    return elapsed / 1000.0;
}

float GetValue(State& state, const char* name) {
    if (!state.audio) return 0.0f;
    double row = state.rowRate * state.audio->GetPosition();
    Track* track = TrackStore::GetTrack(state.store, name);
    return track ? Track::ValueAt(track, row) : 0.0f;
}

State& Instance() {
    static State state;
    static bool initialised = false;
    if (!initialised) {
        // Marked first; a failed attempt is undone so that a later use tries again.
        initialised = true;
        try {
            Initialize(state, "Data/");
        } catch (...) {
            initialised = false;
            throw;
        }
    }
    return state;
}

void SetAudio(Audio* audio) {
    Instance().audio = audio;
}

void SetRowRate(double rowsPerSecond) {
    Instance().rowRate = rowsPerSecond;
}

double GetTime() {
    return GetTime(Instance());
}

float GetValue(const char* name) {
    return GetValue(Instance(), name);
}

void ReloadTracks() {
    TrackStore::Reload(Instance().store);
}

}  // namespace Sync
