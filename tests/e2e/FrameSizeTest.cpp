// The production captured at a size of a video site's instead of its own
// 1280 x 720: every stage drawn in proportion, so that the frame is the
// same picture, finer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CaptureRun.h"
#include "Picture.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

// A frame at 1920 x 1080 shrunk to 1280 x 720 against the 1280 x 720 frame,
// measured on 18 December 2026 with llvmpipe at six moments: a channel's
// mean difference 0.2 to 0.64 levels, and 0.16 % to 1.27 % of the pixels
// off by more than 8 levels in some channel, all on edges (the sculpture's,
// the stars, the floor's rings, the cards' letters), which the scene and
// the cards draw with 1.5 times the pixels; hi-dad's rings at 3 s, 0.11
// and 0.01 %. A card or the scene out of place is off by far more.
const int levelsOff = 8;
const double meanLimit = 1.5;
const double offShareLimit = 0.025;

struct Difference {
    double mean[3] = {};
    double offShare = 0.0;  // of the pixels, those off by more than levelsOff in some channel
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference difference;
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    size_t off = 0;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            const int step = std::abs(a.rgb[pixel * 3 + c] - b.rgb[pixel * 3 + c]);
            difference.mean[c] += step;
            largest = std::max(largest, step);
        }
        off += largest > levelsOff;
    }
    for (double& mean : difference.mean) mean /= pixels;
    difference.offShare = static_cast<double>(off) / pixels;
    return difference;
}

Picture CaptureIn(const std::string& folder, const std::string& time, const std::string& size) {
    const std::string path = folder + "frame-" + time + "-" + size + ".png";
    ProgramResult result = RunCapture({"--at", time, "--png", path, "--size", size}, folder);
    EXPECT_EQ(result.status, 0) << result.err;
    return Picture::Load(path);
}

// How far the glow spreads along the middle row, as a share of the frame's
// width: the standard deviation of the places weighed by their level.
double GlowSpread(const Picture& frame) {
    const int row = frame.height / 2;
    double total = 0.0, sum = 0.0, squares = 0.0;
    for (int x = 0; x < frame.width; ++x) {
        const double level = frame.At(x, row)[1], place = (x + 0.5) / frame.width;
        total += level;
        sum += level * place;
        squares += level * place * place;
    }
    EXPECT_GT(total, 0.0) << "no glow";
    const double mean = sum / total;
    return std::sqrt(squares / total - mean * mean);
}

}  // namespace

// At 1 s the title card lies over the scene; at 16.5 s the sculpture turns
// over the floor under the stars, with tears in the post-process; at 3 s
// of examples/hi-dad its own scene, the rings, goes through the glow.
TEST(FrameSize, A1080pFrameShrunkTo720pIsThe720pFrame) {
    TempFolder folder;
    const struct {
        std::string production;
        const char* time;
    } moments[] = {{SOURCE_DIR, "1"}, {SOURCE_DIR, "16.5"}, {SOURCE_DIR "/examples/hi-dad", "3"}};
    for (const auto& moment : moments) {
        const char* time = moment.time;
        SCOPED_TRACE(moment.production + " at " + time + " s");
        const std::string path = folder.Path() + "frame.png";
        ProgramResult own =
            RunCapture({"--at", time, "--png", path}, moment.production, {{"XDG_RUNTIME_DIR", folder.Path()}});
        ASSERT_EQ(own.status, 0) << own.err;
        ProgramResult large = RunCapture({"--at", time, "--png", path + "-1080", "--size", "1920x1080"},
                                         moment.production, {{"XDG_RUNTIME_DIR", folder.Path()}});
        ASSERT_EQ(large.status, 0) << large.err;
        const Picture frame = Picture::Load(path), largeFrame = Picture::Load(path + "-1080");
        ASSERT_EQ(largeFrame.width, 1920);
        ASSERT_EQ(largeFrame.height, 1080);

        const Difference difference = Compare(frame, largeFrame.ShrunkTo(1280, 720));
        for (double mean : difference.mean) EXPECT_LT(mean, meanLimit);
        EXPECT_LT(difference.offShare, offShareLimit);
    }
}

// A production of one scene, a small white square in the middle on black,
// seen through the glow alone: the glow reaches over the same share of the
// frame at every size.
TEST(FrameSize, TheGlowCoversTheSameShareOfTheFrameAtEverySize) {
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::create_directory(folder.Path() + "Data");
    for (const char* file : {"Blit.vert", "Blit.frag", "Blur.frag", "Mix.frag", "Drennik.mp3"})
        fs::copy_file(SOURCE_DIR "/Data/" + std::string(file), folder.Path() + "Data/" + file);
    folder.Write("Data/Square.frag", "#version 130\nuniform vec2 Resolution;\nvoid main() {\n"
                                     "    vec2 p = abs(gl_FragCoord.xy - 0.5 * Resolution) / Resolution.y;\n"
                                     "    gl_FragColor = vec4(vec3(step(max(p.x, p.y), 0.05)), 1.0);\n}\n");
    folder.Write("production.sheet", "scene 0 \"Data/Square.frag\"\ntrack Bloom Wet\n0 1 step\n"
                                     "track Bloom Dry\n0 0 step\n");
    ProgramOptions here;
    here.workingDirectory = folder.Path();
    ProgramResult compiled = RunProgram({EXECUTABLE_DIR "/track", "compile", "production.sheet", "Data"}, here);
    ASSERT_EQ(compiled.status, 0) << compiled.err;

    const double own = GlowSpread(CaptureIn(folder.Path(), "1", "1280x720"));
    const double large = GlowSpread(CaptureIn(folder.Path(), "1", "1920x1080"));
    // The square alone, 0.056 of the width across, spreads 0.016.
    EXPECT_GT(own, 0.025) << "the glow spreads the square";
    EXPECT_NEAR(large, own, 0.03 * own);
}
