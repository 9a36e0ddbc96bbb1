#pragma once

#include "Audio.h"

// A player that is always loaded and reports the position it is given.
class FixedAudio : public Audio {
public:
    void Update() override {}
    void Pause() override {}
    void Play() override {}
    void Stop() override {}
    bool IsLoaded() override { return true; }
    bool IsPlaying() override { return true; }
    double GetPosition() override { return seconds; }
    void SetPosition(double position) override { seconds = position; }

    double seconds = 0.0;
};
