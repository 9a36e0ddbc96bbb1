// Speed of reading sync tracks: one value from a long track, and one
// frame's worth of the production's track reads through the sync clock.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FrameTracks.h"
#include "SyncState.h"

namespace {

void ValueAtOnALongTrack(benchmark::State& state) {
    std::vector<TrackKey> keys = BeatKeys(10000);
    Track track{nullptr, keys.data(), static_cast<int32_t>(keys.size())};
    std::mt19937 random(1);
    std::uniform_real_distribution<double> anywhere(-8.0, 8.0 * 10000);
    std::vector<double> rows(4096);
    for (double& row : rows) row = anywhere(random);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Track::ValueAt(&track, rows[next]));
        next = (next + 1) % rows.size();
    }
}
BENCHMARK(ValueAtOnALongTrack);

// 28 track files of 264 keys each (the production's 33 s at a key a beat),
// in a folder of their own; the first frame loads them.
void FrameOfTrackReads(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "sync-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    folder += "/";
    WriteFrameTracks(folder);

    Sync::State clock{};
    Sync::Initialize(clock, folder.c_str());
    clock.rowRate = 18.666666666666668;
    SteppingAudio audio;
    clock.audio = &audio;
    for (const char* name : frameTracks) Sync::GetValue(clock, name);

    for (auto _ : state) {
        audio.Step();
        for (const char* name : frameTracks) benchmark::DoNotOptimize(Sync::GetValue(clock, name));
    }
    state.counters["tracks"] = frameTrackCount;
    TrackStore::Destroy(clock.store);
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameOfTrackReads);

}  // namespace
