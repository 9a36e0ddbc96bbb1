/*
 * Checks the parsing of the capture's command line through two tables, one of accepted arguments
 * with the resulting options and one of refused arguments with the exact error text. Both tests go
 * through Parse, which turns a list of strings into the argc and argv of a real call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureOptions.h"

// The capture's --size and --samples, as its command line gives them.

namespace {

// Takes the list by value because it adds the program's name in front and hands out pointers into
// the strings. The pointers are collected after the insert, which may move the strings. The
// callback returns a constant, so the outcome depends on the arguments alone.
CaptureArguments Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "capture");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return ParseCaptureArguments(static_cast<int>(argv.size()), argv.data(), [] { return int64_t{33000}; });
}

}  // namespace

// The cases cover the defaults, both orders of the two options, and the smallest and largest sizes
// tried. The factor is the square root of the sample count: 9 samples are a 3 by 3 grid, so the
// factor is 3.
TEST(CaptureOptions, TakesAny16By9SizeWithAnEvenHeightAndSquareSampleCounts) {
    const struct {
        std::vector<std::string> arguments;
        int width, height, samples, factor;
    } cases[] = {
        {{"--at", "1", "--png", "x.png"}, 1280, 720, 1, 1},
        {{"--at", "1", "--png", "x.png", "--size", "1920x1080"}, 1920, 1080, 1, 1},
        {{"--fps", "60", "--video", "x.mp4", "--size", "3840x2160", "--samples", "4"}, 3840, 2160, 4, 2},
        {{"--samples", "9", "--fps", "60", "--png-dir", "x"}, 1280, 720, 9, 3},
        {{"--at", "1", "--png", "x.png", "--samples", "16", "--size", "32x18"}, 32, 18, 16, 4},
        {{"--at", "1", "--png", "x.png", "--samples", "1", "--size", "16384x9216"}, 16384, 9216, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        CaptureArguments parsed = Parse(c.arguments);
        // An assertion, since the options mean nothing after a refusal; it prints the parser's own
        // error.
        ASSERT_EQ(parsed.outcome, CaptureArguments::Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options.width, c.width);
        EXPECT_EQ(parsed.options.height, c.height);
        EXPECT_EQ(parsed.options.samples, c.samples);
        EXPECT_EQ(parsed.options.SampleFactor(), c.factor);
    }
}

TEST(CaptureOptions, RefusesOtherSizesAndSampleCountsSayingWhy) {
    // The messages continue after the quoted or bare value, so each case below shows only the part
    // that varies.
    const std::string notASize = "' is not a size WIDTHxHEIGHT up to 16384x9216, such as 1920x1080";
    const std::string not16By9 = " is not 16:9 with an even height, as 1920x1080 and 3840x2160 are";
    const std::string notSamples = "' is not 1, 4, 9 or 16";
    // The size cases separate the rules. 32768x18432 is 16:9 with an even height and fails only on
    // the limit, while 48x27 is 16:9 but has an odd height. 1366x768 is just off the ratio: 1366 *
    // 9 = 12294, but 768 * 16 = 12288. The twenty-digit width does not fit in 64 bits. Among the
    // samples, 25 is a square above the largest choice, and 04 shows that the spelling counts, not
    // just the number.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--size", "1920"}, "--size: '1920" + notASize},
        {{"--size", "1920x"}, "--size: '1920x" + notASize},
        {{"--size", "x1080"}, "--size: 'x1080" + notASize},
        {{"--size", "1920X1080"}, "--size: '1920X1080" + notASize},
        {{"--size", "1920x1080x1"}, "--size: '1920x1080x1" + notASize},
        {{"--size", "0x0"}, "--size: '0x0" + notASize},
        {{"--size", "-1920x-1080"}, "--size: '-1920x-1080" + notASize},
        {{"--size", "32768x18432"}, "--size: '32768x18432" + notASize},
        {{"--size", "99999999999999999999x1080"}, "--size: '99999999999999999999x1080" + notASize},
        {{"--size", "1920x1200"}, "--size: 1920x1200" + not16By9},
        {{"--size", "1080x1920"}, "--size: 1080x1920" + not16By9},
        {{"--size", "1366x768"}, "--size: 1366x768" + not16By9},
        {{"--size", "48x27"}, "--size: 48x27" + not16By9},
        {{"--samples", "0"}, "--samples: '0" + notSamples},
        {{"--samples", "2"}, "--samples: '2" + notSamples},
        {{"--samples", "8"}, "--samples: '8" + notSamples},
        {{"--samples", "25"}, "--samples: '25" + notSamples},
        {{"--samples", "04"}, "--samples: '04" + notSamples},
        {{"--samples", "4.0"}, "--samples: '4.0" + notSamples},
        {{"--samples", "four"}, "--samples: 'four" + notSamples},
        {{"--size", "1920x1080", "--size", "3840x2160"}, "--size is given twice"},
        {{"--size"}, "--size needs a value"},
        {{"--list-files", "--size", "1920x1080"}, "--list-files takes no other argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::vector<std::string> arguments = c.arguments;
        // A lone option with its value is completed to a full capture command, so that its value
        // is the only thing wrong. The longer cases and the bare --size are passed as they stand.
        if (c.arguments.size() == 2 && c.arguments[0] != "--list-files")
            arguments.insert(arguments.end(), {"--at", "1", "--png", "x.png"});
        CaptureArguments parsed = Parse(arguments);
        EXPECT_EQ(parsed.outcome, CaptureArguments::Outcome::Error);
        EXPECT_EQ(parsed.error, c.error);
    }
}
