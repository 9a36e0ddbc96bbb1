#pragma once

#include "Audio.h"

// A player that reports the position it is given, or, while not loaded, a
// player whose music file could not be opened.
class FixedAudio : public Audio {
public:
    void Update() override {}
    void Pause() override {}
    void Play() override {}
    void Stop() override {}
    bool IsLoaded() override { return loaded; }
    bool IsPlaying() override { return loaded; }
    double GetPosition() override { return loaded ? seconds : 0.0; }
    void SetPosition(double position) override { seconds = position; }

    bool loaded = true;
    double seconds = 0.0;
};
