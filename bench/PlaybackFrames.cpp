// Frame time of the production as it plays: demo's own main routine, with
// its fullscreen window, its music and its loop, run from the folder that
// holds Data/ until the timeline ends. A frame counts from the start of one
// pass of the loop to the start of the next, its buffer swap included;
// glFinish there makes the renderer's work count in the frame that asked
// for it. Prints the frame count, the median and the 95th percentile.
//
// Usage: playback_frames [--frames FILE] [--passes] [--first N]   (under Xvfb when there is no display)
//   --frames FILE  also writes each frame's music time (s) and frame time (ms), one frame a line
//   --first N      stops after the first N frames, as a close request would stop demo
//   --passes       also times each shader pass of a frame, with glFinish around every program
//                  change, and prints each pass's median over the frames that draw it, and their
//                  share; the frame times then hold those waits

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Bloom.h"
#include "Extensions.h"
#include "Main.h"
#include "Sobrel.h"
#include "Sync.h"
#include "VeskProc.h"
#include "Win32.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// The value below which this share of the values lie (nearest rank).
double Rank(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The name of an effect's program as its effect's table gives it: the
// fragment file it runs and what it leaves out. The passes timed are the
// shipped production's, whose stages are made by the time a pass runs.
std::string ProgramName(GLuint program) {
    for (Stage* stage : std::vector<Stage*>{&VeskProc::Instance(), &Bloom::Instance(), &Sobrel::Instance()})
        for (const ShaderProgram* candidate : stage->Programs())
            if (candidate->program->id == program) return candidate->source.Name();
    return "program " + std::to_string(program);
}

// Times the shader passes of each frame: every program change waits for the
// renderer, and the time since the previous change goes to the program that
// was in use, or to the time outside the passes. A pass is named by its
// fragment file; a second program running the same file (the downsample
// after the copy) gets " (2)". Passes are listed in the order of first use.
// Variants of a shader take turns from frame to frame, so each pass keeps
// the times of the frames that drew it.
struct PassTimes {
    PFNGLUSEPROGRAMPROC realUseProgram = nullptr;
    std::map<GLuint, std::string> names;
    std::vector<std::string> order;
    std::string current;  // empty outside the passes
    Clock::time_point since;
    std::map<std::string, double> frameSpans;
    double frameOutside = 0.0;
    std::map<std::string, std::vector<double>> perPass;
    std::vector<double> outside;

    void Account() {
        Clock::time_point now = Clock::now();
        (current.empty() ? frameOutside : frameSpans[current]) += Milliseconds(now - since);
        since = now;
    }

    std::string NameOf(GLuint program) {
        if (names.count(program)) return names[program];
        std::string file = ProgramName(program);
        int sharing = static_cast<int>(std::count_if(names.begin(), names.end(), [&](const auto& entry) {
            return entry.second == file || entry.second.rfind(file + " (", 0) == 0;
        }));
        names[program] = sharing ? file + " (" + std::to_string(sharing + 1) + ")" : file;
        return names[program];
    }
};

PassTimes passes;

void TimedUseProgram(GLuint program) {
    glFinish();
    passes.Account();
    passes.current = program ? passes.NameOf(program) : "";
    if (program && std::find(passes.order.begin(), passes.order.end(), passes.current) == passes.order.end())
        passes.order.push_back(passes.current);
    passes.realUseProgram(program);
}

void StartTimingPasses() {
    passes.realUseProgram = glUseProgram;
    glUseProgram = &TimedUseProgram;
    passes.since = Clock::now();
}

void StopTimingPasses() {
    if (passes.realUseProgram) glUseProgram = passes.realUseProgram;
}

// Closes the frame that has just been shown; the renderer has finished it.
void FrameOfPassesShown() {
    passes.Account();
    for (const auto& [name, span] : passes.frameSpans) passes.perPass[name].push_back(span);
    passes.outside.push_back(passes.frameOutside);
    passes.frameSpans.clear();
    passes.frameOutside = 0.0;
}

void PrintPasses() {
    const double frames = static_cast<double>(passes.outside.size());
    for (size_t i = 0; i < passes.order.size(); ++i) {
        const std::vector<double>& spans = passes.perPass[passes.order[i]];
        if (spans.empty()) continue;
        std::printf("pass %zu %s: median %.2f ms, in %.0f %% of the frames\n", i + 1, passes.order[i].c_str(),
                    Rank(spans, 0.5), 100.0 * static_cast<double>(spans.size()) / frames);
    }
    std::printf("outside the passes (clear, pictures, swap): median %.2f ms\n", Rank(passes.outside, 0.5));
}

struct Options {
    std::string framesPath;
    bool passes = false;
    long first = 0;  // 0: the whole timeline
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--passes") == 0) {
            options.passes = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.framesPath = argv[++i];
        } else if (std::strcmp(argv[i], "--first") == 0 && i + 1 < argc) {
            char* end = nullptr;
            options.first = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || options.first < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: playback_frames [--frames FILE] [--passes] [--first N]\n");
        return 2;
    }
    std::string renderer;
    std::vector<double> frameMs, frameSeconds;
    Clock::time_point passStart;
    double musicSeconds = 0.0;
    int status = Main([&] {
        glFinish();
        Clock::time_point now = Clock::now();
        if (renderer.empty()) {
            renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            if (options.passes) StartTimingPasses();
        } else {
            frameMs.push_back(Milliseconds(now - passStart));
            frameSeconds.push_back(musicSeconds);
            if (options.passes) FrameOfPassesShown();
        }
        passStart = now;
        musicSeconds = Sync::GetTime();
        if (options.first > 0 && static_cast<long>(frameMs.size()) == options.first) PostQuitMessage(0);
    });
    if (options.passes) StopTimingPasses();
    if (status != 0) return status;
    if (frameMs.empty()) {
        std::fprintf(stderr, "playback_frames: the timeline ended before the first frame\n");
        return 1;
    }
    std::printf("renderer: %s\n", renderer.c_str());
    std::printf("frames: %zu\n", frameMs.size());
    std::printf("frame time: median %.2f ms, 95th percentile %.2f ms\n", Rank(frameMs, 0.5), Rank(frameMs, 0.95));
    if (options.passes) PrintPasses();
    if (!options.framesPath.empty()) {
        std::ofstream log(options.framesPath);
        for (size_t i = 0; i < frameMs.size(); ++i) log << frameSeconds[i] << ' ' << frameMs[i] << '\n';
        if (!log) {
            std::fprintf(stderr, "playback_frames: cannot write %s\n", options.framesPath.c_str());
            return 1;
        }
    }
    return 0;
}
