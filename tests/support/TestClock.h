#pragma once

// The production reads its tracks through the process-wide sync clock, whose
// store loads each track file once per process. A TestClock gives that clock
// a fresh state for its own lifetime: tracks come from a folder of its own
// and the time is whatever position the test sets. The state it replaced is
// put back when it ends, so tests stay independent of each other's order.

#include <string>
#include <vector>

#include "FixedAudio.h"
#include "SyncState.h"
#include "TempFolder.h"
#include "TrackFixture.h"

class TestClock {
public:
    explicit TestClock(double seconds = 0.0) : saved(Sync::Instance()) {
        Sync::State& state = Sync::Instance();
        Sync::Initialize(state, folder.Path().c_str());
        state.rowRate = 56.0 / 3.0;
        state.audio = &audio;
        audio.seconds = seconds;
    }
    ~TestClock() {
        TrackStore::Destroy(Sync::Instance().store);
        Sync::Instance() = saved;
    }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // A track that holds one value from row 0 on.
    void SetTrack(const std::string& name, float value) { SetTrack(name, {{0, value, StepByte}}); }
    void SetTrack(const std::string& name, const std::vector<RawKey>& keys) {
        folder.Write("_" + name + ".track", TrackBytes(keys));
    }
    // The track names in the order of their first request.
    std::vector<std::string> RequestedTracks() const {
        const TrackStore* store = Sync::Instance().store;
        std::vector<std::string> names;
        for (int i = 0; i < store->count; ++i) names.push_back(store->tracks[i]->name);
        return names;
    }

    FixedAudio audio;

private:
    Sync::State saved;
    TempFolder folder;
};
