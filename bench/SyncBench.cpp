// Speed of reading sync tracks: one value from a long track, and one
// frame's worth of the production's track reads through the sync clock.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Audio.h"
#include "SyncState.h"
#include "TrackStore.h"

namespace {

// The tracks the production reads in one frame, in the order it reads them.
const char* const frameTracks[] = {
    "Part", "EyeYaw", "EyePitch", "EyeRoll", "EyeOffsetX", "EyeOffsetY", "EyeOffsetZ", "EyeDistance",
    "Rotation Time", "Skybox Mix", "Color", "Ao Factor", "Cutouts", "Slashes", "Plane Distance", "Rotation Mix",
    "GOAT", "gface", "VeskProc Mix", "Distortion", "Distortion2", "Flash", "Invert", "Red", "Green", "Blue",
    "Bloom Dry", "Bloom Wet",
};

// Keys every beat (8 rows), cycling through the four interpolations.
std::vector<TrackKey> BeatKeys(int count) {
    std::vector<TrackKey> keys;
    for (int i = 0; i < count; ++i) keys.push_back({i * 8, static_cast<float>(i % 7), i % 4});
    return keys;
}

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

// A player whose position the benchmark moves on by one 60 Hz frame at a time.
class SteppingAudio : public Audio {
public:
    void Update() override {}
    void Pause() override {}
    void Play() override {}
    void Stop() override {}
    bool IsLoaded() override { return true; }
    bool IsPlaying() override { return true; }
    double GetPosition() override { return frame * (1.0 / 60.0); }
    void SetPosition(double) override {}

    long frame = 0;
};

// 28 track files of 264 keys each (the production's 33 s at a key a beat),
// in a folder of their own; the first frame loads them.
void FrameOfTrackReads(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "sync-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    folder += "/";
    std::vector<TrackKey> keys = BeatKeys(264);
    Track file{nullptr, keys.data(), static_cast<int32_t>(keys.size())};
    for (const char* name : frameTracks) Track::Save(&file, (folder + "_" + name + ".track").c_str());

    Sync::State clock{};
    Sync::Initialize(clock, folder.c_str());
    clock.rowRate = 18.666666666666668;
    SteppingAudio audio;
    clock.audio = &audio;
    for (const char* name : frameTracks) Sync::GetValue(clock, name);

    for (auto _ : state) {
        audio.frame = (audio.frame + 1) % (33 * 60);
        for (const char* name : frameTracks) benchmark::DoNotOptimize(Sync::GetValue(clock, name));
    }
    state.counters["tracks"] = sizeof frameTracks / sizeof frameTracks[0];
    TrackStore::Destroy(clock.store);
    std::filesystem::remove_all(folder);
}
BENCHMARK(FrameOfTrackReads);

}  // namespace
