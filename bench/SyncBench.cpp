// Speed of reading sync tracks: one value from a long track. A frame's
// worth of the production's own track reads is measured by frame_bench.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "TrackStore.h"

namespace {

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

}  // namespace
