// Frame time of the production as it plays: the window, the music and the
// loop of demo, run from the folder that holds Data/ until the timeline
// ends. A frame counts from the start of Demo::Frame to the end of its
// buffer swap; glFinish makes the renderer's work count in the frame that
// asked for it. Prints the frame count, the median and the 95th percentile.
//
// Usage: playback_frames   (under Xvfb when there is no display)

#include <oru/Exception.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Demo.h"
#include "Extensions.h"
#include "Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// The value below which this share of the frames lie (nearest rank).
double Rank(const std::vector<double>& sorted, double share) {
    size_t index = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[index];
}

}  // namespace

int main() {
    try {
        GLWindow window("hi mom", true, 1280, 720, 0xCA0000);
        LoadExtensions();
        Demo demo;
        std::vector<double> frameMs;
        for (;;) {
            Clock::time_point begin = Clock::now();
            if (!demo.Frame()) break;
            window.Update();
            glFinish();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }
        if (frameMs.empty()) {
            std::fprintf(stderr, "playback_frames: the timeline ended before the first frame\n");
            return 1;
        }
        std::sort(frameMs.begin(), frameMs.end());
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        std::printf("frames: %zu\n", frameMs.size());
        std::printf("frame time: median %.2f ms, 95th percentile %.2f ms\n", Rank(frameMs, 0.5),
                    Rank(frameMs, 0.95));
    } catch (const Oru::Exception& error) {
        std::fprintf(stderr, "playback_frames: %s\n", Oru::FatalReportText(error).GetData());
        return 1;
    }
    return 0;
}
