/*
 * Turns the music position into a row, reads sync tracks at that row and matches uniform names
 * with track files. The functions that take a State do the work; the overloads without one pass it
 * Instance(), which initialises the shared state on first use. A value goes from GetRow through
 * TrackStore::GetTrack to Track::ValueAt. The file listing and the uniform matches are caches:
 * ReloadTracks marks the listing stale, and the next TrackNames rebuilds it and drops the matches.
 */
#include "SyncState.h"

#include <Win32.h>
#include <oru/Exception.h>

#include <algorithm>
#include <filesystem>

#include "Audio.h"
#include "UniformDeclarations.h"

namespace Sync {

void Initialize(State& state, const char* prefix) {
    state.start = timeGetTime();
    state.store = TrackStore::Create(prefix);
    if (!state.store) throw Oru::Exception("Could not initialize sync", "src\\Sync", 48);
    state.audio = nullptr;
    state.trackNamesListed = false;
    state.trackNames.clear();
    state.trackForUniform.clear();
}

double GetTime(const State& state) {
    if (state.audio && state.audio->IsLoaded()) return state.audio->GetPosition();
    // Unsigned arithmetic stays right across the timer's wrap-around.
    uint32_t elapsed = timeGetTime() - state.start;
    // Milliseconds to seconds: a start of 4294967000 and a timer that has wrapped to 704 give 1000
    // elapsed, so 1.0.
    return elapsed / 1000.0;
}

double GetRow(const State& state) {
    // At 8 rows per second, 2.5 seconds into the music is row 20.
    return state.audio ? state.rowRate * state.audio->GetPosition() : 0.0;
}

float GetValue(State& state, const char* name) {
    if (!state.audio) return 0.0f;
    double row = GetRow(state);
    Track* track = TrackStore::GetTrack(state.store, name);
    return track ? Track::ValueAt(track, row) : 0.0f;
}

// The files "_NAME.track" beside the store's prefix, sorted by name.
std::vector<std::string> ListTrackFiles(const std::string& prefix) {
    namespace fs = std::filesystem;
    // Without a slash, npos + 1 wraps to 0, so the folder is empty and the whole prefix stays in
    // the file name.
    const std::string folder = prefix.substr(0, prefix.find_last_of('/') + 1);
    const std::string start = prefix.substr(folder.size()) + "_", end = ".track";
    std::vector<std::string> names;
    // With an error code, a folder that cannot be read gives an empty list instead of an
    // exception.
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), last; !error && entry != last;
         entry.increment(error)) {
        const std::string file = entry->path().filename().string();
        // The size must exceed both ends together, so "_.track" with its empty name is left out.
        if (file.size() > start.size() + end.size() && file.compare(0, start.size(), start) == 0 &&
            file.compare(file.size() - end.size(), end.size(), end) == 0)
            names.push_back(file.substr(start.size(), file.size() - start.size() - end.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ReloadTracks(State& state) {
    TrackStore::Reload(state.store);
    state.trackNamesListed = false;
}

const std::vector<std::string>& TrackNames(State& state) {
    if (!state.trackNamesListed) {
        state.trackNames = ListTrackFiles(state.store->prefix);
        state.trackForUniform.clear();
    }
    state.trackNamesListed = true;
    return state.trackNames;
}

// A name without spaces goes before one that only loses them to match.
std::string TrackForUniform(State& state, const std::string& uniformName) {
    // Must come before the lookup, because a stale listing clears the remembered matches here.
    const std::vector<std::string>& names = TrackNames(state);
    auto known = state.trackForUniform.find(uniformName);
    if (known != state.trackForUniform.end()) return known->second;
    std::string found;
    for (const std::string& track : names)
        if (UniformNameOfTrack(track) == uniformName && (found.empty() || track == uniformName)) found = track;
    // A miss is stored too, as "", so an unmatched uniform does not search the names again.
    state.trackForUniform[uniformName] = found;
    return found;
}

State& Instance() {
    // Static storage starts zeroed and Initialize leaves rowRate alone, so rows stay at 0 until
    // SetRowRate is called.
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

double GetRow() {
    return GetRow(Instance());
}

float GetValue(const char* name) {
    return GetValue(Instance(), name);
}

void ReloadTracks() {
    ReloadTracks(Instance());
}

const std::vector<std::string>& TrackNames() {
    return TrackNames(Instance());
}

std::string TrackForUniform(const std::string& uniformName) {
    return TrackForUniform(Instance(), uniformName);
}

}  // namespace Sync
