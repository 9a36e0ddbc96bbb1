// The production rendered again at the times of tests/reference/times.txt
// and compared with the frames kept there. After an intended change to the
// content, scripts/refresh-references.sh renders them anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaptureRun.h"
#include "DemoRun.h"
#include "Picture.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

const std::string referenceFolder = SOURCE_DIR "/tests/reference/";

// What a viewer would notice against what another machine rounds
// differently. llvmpipe renders a frame to the same bytes every time on one
// machine, but its arithmetic follows the CPU's features: limited to SSE2 or
// SSE4.1 (GALLIUM_OVERRIDE_CPU_CAPS) it differs by at most 5 levels, on no
// pixel by more than 8. A picture read one pixel to the side moves every
// edge, star and ring: 0.78 % to 1.9 % of the pixels off by more than 8
// levels at these moments. Mesa's softpipe rasterizes differently and flips
// single pixels on the raymarched surface's edges: up to 0.26 %. So the
// share of pixels off by more than 8 levels in a channel is held to 0.1 %
// (0.4 % under softpipe), and the mean difference of a channel, which
// catches a faint change all over the picture, to 1.5 levels (rounding on
// another CPU: up to 0.75).
const int levelsOff = 8;
const double offShareLimit = 0.001;
const double softpipeOffShareLimit = 0.004;
const double meanLimit = 1.5;

// Differences are faint; the picture written on failure shows them 8 times over.
const int differenceGain = 8;

std::vector<std::string> ReferenceTimes() {
    std::vector<std::string> times;
    std::ifstream list(referenceFolder + "times.txt");
    std::string line;
    while (std::getline(list, line))
        if (!line.empty() && line[0] != '#') times.push_back(line);
    return times;
}

struct Difference {
    double mean[3] = {};
    double offShare = 0.0;  // of the pixels, those off by more than levelsOff in some channel
    Picture picture;        // each pixel's difference, amplified

    bool WithinLimits(double offLimit) const {
        for (double channelMean : mean)
            if (channelMean > meanLimit) return false;
        return offShare <= offLimit;
    }
};

Difference Compare(const Picture& reference, const Picture& candidate) {
    Difference difference;
    difference.picture = reference;
    double sums[3] = {};
    size_t off = 0;
    size_t pixels = static_cast<size_t>(reference.width) * reference.height;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        int largest = 0;
        for (int channel = 0; channel < 3; ++channel) {
            size_t i = pixel * 3 + channel;
            int step = std::abs(reference.rgb[i] - candidate.rgb[i]);
            sums[channel] += step;
            largest = std::max(largest, step);
            difference.picture.rgb[i] = static_cast<unsigned char>(std::min(255, step * differenceGain));
        }
        off += largest > levelsOff;
    }
    for (int channel = 0; channel < 3; ++channel) difference.mean[channel] = sums[channel] / pixels;
    difference.offShare = static_cast<double>(off) / pixels;
    return difference;
}

std::string Describe(const Difference& difference, double offLimit) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%.3f %% of the pixels off by more than %d levels (limit %.1f %%), mean difference R %.3f G %.3f "
                  "B %.3f (limit %.1f)",
                  100 * difference.offShare, levelsOff, 100 * offLimit, difference.mean[0], difference.mean[1],
                  difference.mean[2], meanLimit);
    return text;
}

class ReferenceFrame : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ReferenceFrame, MatchesWithinWhatMesaAllows) {
    const std::string& time = GetParam();
    std::string referencePath = referenceFolder + time + ".png";
    Picture reference = Picture::Load(referencePath);
    ASSERT_FALSE(reference.Empty()) << "no reference frame " << referencePath
                                    << "; scripts/refresh-references.sh renders them";

    TempFolder folder;
    std::string candidatePath = folder.Path() + time + ".png";
    ProgramResult result =
        RunCapture({"--at", time, "--png", candidatePath}, SOURCE_DIR, {{"XDG_RUNTIME_DIR", folder.Path()}});
    ASSERT_EQ(result.status, 0) << result.err;
    Picture candidate = Picture::Load(candidatePath);
    ASSERT_EQ(candidate.width, reference.width);
    ASSERT_EQ(candidate.height, reference.height);

    Difference difference = Compare(reference, candidate);
    double offLimit = DemoRun::RenderedBySoftpipe() ? softpipeOffShareLimit : offShareLimit;
    if (difference.WithinLimits(offLimit)) return;
    std::filesystem::create_directories(REFERENCE_OUTPUT_DIR);
    std::string keptCandidate = REFERENCE_OUTPUT_DIR "/" + time + ".png";
    std::string differencePath = REFERENCE_OUTPUT_DIR "/" + time + "-difference.png";
    std::filesystem::copy_file(candidatePath, keptCandidate, std::filesystem::copy_options::overwrite_existing);
    difference.picture.Save(differencePath);
    ADD_FAILURE() << "the frame at " << time << " s differs from " << referencePath << ": "
                  << Describe(difference, offLimit) << "\nrendered: " << keptCandidate << "\ndifference (x" << differenceGain << "): " << differencePath;
}

INSTANTIATE_TEST_SUITE_P(Timeline, ReferenceFrame, testing::ValuesIn(ReferenceTimes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = "at_" + info.param + "_s";
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// Every setting of the shipped production written out in its sheet, at its
// default: the same settings in effect, and the same bytes in a frame.
TEST(ReferenceFrames, TheShippedSettingsWrittenOutChangeNoByte) {
    namespace fs = std::filesystem;
    const std::string sheetPath = "content/tracks/production.sheet";
    const std::string sheet = TempFolder::Read(SOURCE_DIR "/" + sheetPath);
    const std::string settings = "title \"hi mom\"\nmusic \"Data/Drennik.mp3\"\ntempo 140\nend 19:1\n"
                                 "skybox \"Data/skyboxlol.jpg\"\n";
    TempFolder plain, written;
    std::vector<std::string> shown, frames;
    for (const TempFolder* folder : {&plain, &written}) {
        fs::copy(SOURCE_DIR "/Data", folder->Path() + "Data");
        fs::create_directories(folder->Path() + "content/tracks");
        folder->Write(sheetPath, folder == &written ? settings + sheet : sheet);
        ProgramOptions here;
        here.workingDirectory = folder->Path();
        ProgramResult compiled = RunProgram({EXECUTABLE_DIR "/track", "compile", sheetPath, "Data"}, here);
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        ProgramResult settingsShown = RunCapture({"--settings"}, folder->Path());
        ASSERT_EQ(settingsShown.status, 0) << settingsShown.err;
        shown.push_back(settingsShown.out);
        ProgramResult frame = RunCapture({"--at", "16.5", "--png", "frame.png"}, folder->Path());
        ASSERT_EQ(frame.status, 0) << frame.err;
        frames.push_back(TempFolder::Read(folder->Path() + "frame.png"));
    }
    EXPECT_TRUE(fs::exists(written.Path() + "Data/production.settings"));
    EXPECT_FALSE(fs::exists(plain.Path() + "Data/production.settings"));
    EXPECT_EQ(shown[0], "# The production's settings, written from its sheet by 'track compile'; demo reads them.\n"
                        "title \"hi mom\"\nmusic \"Data/Drennik.mp3\"\ntempo 140\nend 616\nskybox \"Data/skyboxlol.jpg\"\n");
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_FALSE(frames[0].empty());
    EXPECT_TRUE(frames[1] == frames[0]) << "the frames differ";
}
