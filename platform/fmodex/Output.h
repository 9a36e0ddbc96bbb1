#pragma once

#include <functional>
#include <memory>

// Where the music goes: interleaved stereo float samples at 44.1 kHz, asked
// for block by block by a thread of the output's own. Each block comes with
// the time at which the output took it, on PlaybackClock::Now's clock.
class Output {
public:
    using Fill = std::function<void(float* samples, int frames, double timeMs)>;

    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;
    static constexpr int blockFrames = 1024;

    // The sound device, or the silent output when there is none or when
    // SDL_AUDIODRIVER=dummy asks for no sound.
    static std::unique_ptr<Output> Open();

    virtual ~Output() = default;

    // Starts asking `fill` for blocks. Called once.
    virtual void Start(Fill fill) = 0;

    // Frames handed over but not yet heard, counted right after a block was
    // handed over (the block itself included).
    virtual int LatencyFrames() const = 0;
};

// The first sound device that opens, through SDL2 audio.
std::unique_ptr<Output> OpenDeviceOutput();

// Plays into silence: a thread that takes one block per block duration on
// a fixed schedule of the monotonic clock, so no time is gained or lost.
// Blocks are stamped with their scheduled time, however late the thread wakes.
std::unique_ptr<Output> OpenSilentOutput();
