#pragma once

#include <functional>
#include <memory>

// Where the music goes: interleaved stereo float samples at 44.1 kHz, asked
// for block by block by a thread of the output's own. Each block comes with
// a time on PlaybackClock::Now's clock at which LatencyFrames frames, the
// block's own included, are still to be heard: the time the output took it,
// unless the device reports better.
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

// The system's default sound device: through SDL2 audio on Linux, waveOut
// on Windows (which hands over to the silent output itself if the device
// stops taking blocks). Null when none opens.
std::unique_ptr<Output> OpenDeviceOutput();

// Plays into silence: a thread that takes one block per block duration on
// a fixed schedule of the monotonic clock, so no time is gained or lost.
// Blocks are stamped with their scheduled time, however late the thread wakes.
std::unique_ptr<Output> OpenSilentOutput();
