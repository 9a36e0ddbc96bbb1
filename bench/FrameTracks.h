#pragma once

// The production's tracks as the benchmarks use them: the names one frame
// reads, keys for them, and a player whose position a benchmark steps.

#include <string>
#include <vector>

#include "FixedAudio.h"
#include "TrackStore.h"

// The tracks the production reads in one frame, in the order it reads them.
inline const char* const frameTracks[] = {
    "Part", "EyeYaw", "EyePitch", "EyeRoll", "EyeOffsetX", "EyeOffsetY", "EyeOffsetZ", "EyeDistance",
    "Rotation Time", "Skybox Mix", "Color", "Ao Factor", "Cutouts", "Slashes", "Plane Distance", "Rotation Mix",
    "GOAT", "gface", "VeskProc Mix", "Distortion", "Distortion2", "Flash", "Invert", "Red", "Green", "Blue",
    "Bloom Dry", "Bloom Wet",
};
inline const int frameTrackCount = sizeof frameTracks / sizeof frameTracks[0];

// Keys every beat (8 rows), cycling through the four interpolations.
inline std::vector<TrackKey> BeatKeys(int count) {
    std::vector<TrackKey> keys;
    for (int i = 0; i < count; ++i) keys.push_back({i * 8, static_cast<float>(i % 7), i % 4});
    return keys;
}

// Writes folder/_NAME.track for every track of a frame, each with 264 keys:
// the production's 33 s at a key a beat.
inline void WriteFrameTracks(const std::string& folder) {
    std::vector<TrackKey> keys = BeatKeys(264);
    Track file{nullptr, keys.data(), static_cast<int32_t>(keys.size())};
    for (const char* name : frameTracks) Track::Save(&file, (folder + "_" + name + ".track").c_str());
}

// A player whose position the benchmark moves on by one 60 Hz frame at a time.
class SteppingAudio : public FixedAudio {
public:
    // The next frame, wrapping round at the end of the 33 s timeline.
    void Step() {
        frame = (frame + 1) % (33 * 60);
        seconds = frame * (1.0 / 60.0);
    }

    long frame = 0;
};
