#pragma once

#include <cstdint>
#include <mutex>

#include "FmodEx.h"
#include "Mp3Stream.h"
#include "PlaybackClock.h"

// The system's one channel. The main thread controls it through the
// FMOD::Channel operations while the output's thread renders it; a mutex
// keeps the two apart. The frame loop reads the position through that
// mutex many times a frame, so the output's thread never decodes or reads
// the file while holding it: only that thread touches the stream, and a
// move asks it to seek before its next block.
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

    // Stands still at this position; the next block decodes on from there.
    void MoveTo(double positionMs);

    std::mutex mutex;
    Mp3Stream* music = nullptr;  // none until started
    bool paused = false;
    bool stopped = false;
    int64_t seekFrame = -1;  // where the next block starts decoding; -1 where the last ended
    uint64_t moves = 0;      // moves so far: a block decoded across one is stale
    PlaybackClock clock;
};
