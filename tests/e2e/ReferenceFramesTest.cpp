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
#include "Picture.h"
#include "TempFolder.h"

namespace {

const std::string referenceFolder = SOURCE_DIR "/tests/reference/";

// llvmpipe renders the same frame to the same bytes, with or without Xvfb,
// on any number of threads. Another rasterizer rounds differently, and then
// single pixels on the edges of the raymarched surface flip between surface
// and sky, by up to 150 in a channel. So the largest difference is taken
// over 8 x 8 pixel blocks, which a moved edge pixel barely moves while a
// missing picture or a wrong colour moves it fully. Mesa's softpipe against
// llvmpipe: mean up to 0.25, largest block 30. The next frame at 30 fps:
// mean 10, largest block 136.
const double meanLimit = 1.0;   // mean absolute difference of a channel, out of 255
const double blockLimit = 48.0; // largest difference of an 8 x 8 block's mean, in a channel
const int blockSize = 8;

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
    double largestBlock[3] = {};
    Picture picture;  // each pixel's difference, amplified

    bool WithinLimits() const {
        for (int channel = 0; channel < 3; ++channel)
            if (mean[channel] > meanLimit || largestBlock[channel] > blockLimit) return false;
        return true;
    }
};

Difference Compare(const Picture& reference, const Picture& candidate) {
    Difference difference;
    difference.picture = reference;
    int columns = reference.width / blockSize, rows = reference.height / blockSize;
    std::vector<double> blockSums(static_cast<size_t>(columns) * rows * 3);
    double sums[3] = {};
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                size_t i = (static_cast<size_t>(y) * reference.width + x) * 3 + channel;
                int signedStep = reference.rgb[i] - candidate.rgb[i];
                sums[channel] += std::abs(signedStep);
                if (x / blockSize < columns && y / blockSize < rows)
                    blockSums[(static_cast<size_t>(y / blockSize) * columns + x / blockSize) * 3 + channel] += signedStep;
                difference.picture.rgb[i] = static_cast<unsigned char>(std::min(255, std::abs(signedStep) * differenceGain));
            }
    double pixels = static_cast<double>(reference.width) * reference.height;
    for (int channel = 0; channel < 3; ++channel) difference.mean[channel] = sums[channel] / pixels;
    for (size_t i = 0; i < blockSums.size(); ++i) {
        double blockMean = std::fabs(blockSums[i]) / (blockSize * blockSize);
        difference.largestBlock[i % 3] = std::max(difference.largestBlock[i % 3], blockMean);
    }
    return difference;
}

std::string Describe(const Difference& difference) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "mean difference R %.3f G %.3f B %.3f (limit %.1f), largest 8 x 8 block R %.1f G %.1f B %.1f (limit %.0f)",
                  difference.mean[0], difference.mean[1], difference.mean[2], meanLimit, difference.largestBlock[0],
                  difference.largestBlock[1], difference.largestBlock[2], blockLimit);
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
