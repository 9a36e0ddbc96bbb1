// The production rendered again at the times of tests/reference/times.txt
// and compared with the frames kept there. After an intended change to the
// content, scripts/refresh-references.sh renders them anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Picture.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

const std::string referenceFolder = SOURCE_DIR "/tests/reference/";

// llvmpipe renders the same frame to the same bytes, with or without Xvfb,
// on any number of threads. Another rasterizer rounds differently: Mesa's
// softpipe differs from it by at most 0.25 on average and 60 at the largest
// in a channel. The frame one millisecond later differs by 114 at the
// largest, the next frame at 30 fps by 10 on average.
const double meanLimit = 1.0;  // mean absolute difference of a channel, out of 255
const int largestLimit = 64;   // largest difference of a channel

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
    int largest[3] = {};
    Picture picture;

    bool WithinLimits() const {
        for (int channel = 0; channel < 3; ++channel)
            if (mean[channel] > meanLimit || largest[channel] > largestLimit) return false;
        return true;
    }
};

Difference Compare(const Picture& reference, const Picture& candidate) {
    Difference difference;
    difference.picture = reference;
    double sums[3] = {};
    for (size_t i = 0; i < reference.rgb.size(); ++i) {
        int channel = static_cast<int>(i % 3);
        int step = std::abs(reference.rgb[i] - candidate.rgb[i]);
        sums[channel] += step;
        difference.largest[channel] = std::max(difference.largest[channel], step);
        difference.picture.rgb[i] = static_cast<unsigned char>(std::min(255, step * differenceGain));
    }
    double pixels = static_cast<double>(reference.width) * reference.height;
    for (int channel = 0; channel < 3; ++channel) difference.mean[channel] = sums[channel] / pixels;
    return difference;
}

std::string Describe(const Difference& difference) {
    char text[160];
    std::snprintf(text, sizeof text, "mean difference R %.3f G %.3f B %.3f (limit %.1f), largest R %d G %d B %d (limit %d)",
                  difference.mean[0], difference.mean[1], difference.mean[2], meanLimit, difference.largest[0],
                  difference.largest[1], difference.largest[2], largestLimit);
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
    ProgramResult result = RunProgram({EXECUTABLE_DIR "/capture", "--at", time, "--png", candidatePath},
                                      {SOURCE_DIR, {{"DEMO_NO_DIALOG", "1"}}, 120});
    ASSERT_EQ(result.status, 0) << result.err;
    Picture candidate = Picture::Load(candidatePath);
    ASSERT_EQ(candidate.width, reference.width);
    ASSERT_EQ(candidate.height, reference.height);

    Difference difference = Compare(reference, candidate);
    if (difference.WithinLimits()) return;
    std::filesystem::create_directories(REFERENCE_OUTPUT_DIR);
    std::string keptCandidate = REFERENCE_OUTPUT_DIR "/" + time + ".png";
    std::string differencePath = REFERENCE_OUTPUT_DIR "/" + time + "-difference.png";
    std::filesystem::copy_file(candidatePath, keptCandidate, std::filesystem::copy_options::overwrite_existing);
    difference.picture.Save(differencePath);
    ADD_FAILURE() << "the frame at " << time << " s differs from " << referencePath << ": " << Describe(difference)
                  << "\nrendered: " << keptCandidate << "\ndifference (x" << differenceGain << "): " << differencePath;
}

INSTANTIATE_TEST_SUITE_P(Timeline, ReferenceFrame, testing::ValuesIn(ReferenceTimes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = "at_" + info.param + "_s";
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
