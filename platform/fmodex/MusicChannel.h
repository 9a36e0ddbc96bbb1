#pragma once

#include <mutex>

#include "FmodEx.h"
#include "Mp3Stream.h"
#include "PlaybackClock.h"

// The system's one channel. The main thread controls it through the
// FMOD::Channel operations while the output's thread renders it; a mutex
// keeps the two apart.
class MusicChannel : public FMOD::Channel {
public:
    explicit MusicChannel(int latencyFrames);

    // Plays the stream from its start.
    void Start(Mp3Stream* music, bool startPaused);
    // Fills a block that the output takes at timeMs: decoded music while
    // playing, silence otherwise, and silence after the music has ended.
    void Render(float* samples, int frames, double timeMs);

private:
    friend class FMOD::Channel;

    // Stands still at this position and decodes on from there.
    void MoveTo(double positionMs);

    std::mutex mutex;
    Mp3Stream* music = nullptr;  // none until started
    bool paused = false;
    bool stopped = false;
    PlaybackClock clock;
};
