// Plays an MP3 and polls the channel position about
// every millisecond for SECONDS (default 10), then prints how well the position
// behaves as a clock: steps backwards, the largest step between reads, and
// the drift against the monotonic wall clock.
//
// Usage: clock_quality FILE.mp3 [SECONDS]
// SDL_AUDIODRIVER=dummy asks the Linux build for the silent output; the
// Windows build under Wine has no sound device and plays on it anyway.

#include <FmodEx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

unsigned int Position(FMOD::Channel* channel) {
    unsigned int position = 0;
    channel->getPosition(&position, FMOD_TIMEUNIT_MS);
    return position;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const double seconds = argc == 3 ? std::strtod(argv[2], &end) : 10.0;
    if ((argc != 2 && argc != 3) || (end && (*end != '\0' || !(seconds > 0.0)))) {
        std::fprintf(stderr, "usage: clock_quality FILE.mp3 [SECONDS]\n");
        return 1;
    }

    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->init(1, FMOD_INIT_NORMAL, nullptr);
    FMOD::Sound* sound = nullptr;
    FMOD::Channel* channel = nullptr;
    system->createStream(argv[1], FMOD_DEFAULT, nullptr, &sound);
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    if (!channel) {
        std::fprintf(stderr, "clock_quality: cannot play %s\n", argv[1]);
        system->release();
        return 1;
    }

    // Let playback settle, then measure from one read to the last. Each read
    // is bracketed by wall-clock readings, so that a step can be compared
    // with the longest time that may have passed between its two reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double measureMs = seconds * 1000.0;
    Clock::time_point start = Clock::now();
    unsigned int first = Position(channel);
    unsigned int previous = first;
    double previousBefore = 0.0, after = MillisecondsSince(start);
    long reads = 0, backwardSteps = 0;
    unsigned int largestStep = 0;
    unsigned int largestPromptStep = 0;  // between reads at most 1.5 ms apart
    double largestGap = 0.0, largestExcess = 0.0;
    while (after < measureMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        system->update();
        double before = MillisecondsSince(start);
        unsigned int position = Position(channel);
        after = MillisecondsSince(start);
        ++reads;
        if (position < previous) {
            ++backwardSteps;
        } else {
            largestStep = std::max(largestStep, position - previous);
            largestGap = std::max(largestGap, before - previousBefore);
            if (after - previousBefore <= 1.5) largestPromptStep = std::max(largestPromptStep, position - previous);
            // Whole milliseconds: a step may read up to 1 ms more than the time passed.
            largestExcess = std::max(largestExcess, (position - previous) - (after - previousBefore) - 1.0);
        }
        previous = position;
        previousBefore = before;
    }
    double drift = (double(previous) - first) - after;
    system->release();

    std::printf("reads over %.0f ms:                 %ld\n", after, reads);
    std::printf("backward steps:                     %ld   (target 0)\n", backwardSteps);
    std::printf("largest step, reads <= 1.5 ms apart: %u ms   (target <= 2 ms)\n", largestPromptStep);
    std::printf("largest step, any reads:            %u ms\n", largestStep);
    std::printf("largest wall time between reads:    %.3f ms\n", largestGap);
    std::printf("largest step beyond the time passed: %.3f ms\n", std::max(0.0, largestExcess));
    std::printf("drift against wall clock:           %+.3f ms   (target within 5 ms)\n", drift);
    return 0;
}
