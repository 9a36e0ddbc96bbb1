#include "Output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "PlaybackClock.h"

namespace {

class SilentOutput : public Output {
public:
    ~SilentOutput() override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

    void Start(Fill fill) override {
        thread = std::thread(&SilentOutput::Run, this, std::move(fill));
    }

    // A block is taken at the moment it starts to play.
    int LatencyFrames() const override { return blockFrames; }

private:
    // Block k is taken at start + k block durations, computed from the
    // start each time, so sleeping late never accumulates.
    void Run(Fill fill) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        std::vector<float> block(size_t(blockFrames) * channels);
        double startMs = PlaybackClock::Now();
        std::unique_lock<std::mutex> lock(mutex);
        for (int64_t taken = 0; !stopping; taken += blockFrames) {
            double dueMs = startMs + taken * 1000.0 / sampleRate;
            std::chrono::steady_clock::time_point due(std::chrono::duration_cast<std::chrono::steady_clock::duration>(Milliseconds(dueMs)));
            if (wake.wait_until(lock, due, [this] { return stopping; })) break;
            fill(block.data(), blockFrames, dueMs);
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

}  // namespace

std::unique_ptr<Output> OpenSilentOutput() {
    return std::make_unique<SilentOutput>();
}
