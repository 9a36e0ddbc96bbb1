#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackSheet.h"

// Sheets that the fuzzer found crashing or misread, reduced; the inputs as
// found are in fuzz/corpus/TrackSheetFuzz/regression-*.

namespace {

struct Parsed {
    std::vector<SheetTrack> tracks;
    std::vector<SheetError> errors;
};

Parsed Parse(const std::string& sheet) {
    Parsed parsed;
    parsed.tracks = ParseSheet(sheet, parsed.errors);
    return parsed;
}

}  // namespace

// A line of vertical tabs or form feeds has no words; reading its first word
// crashed the parser.
TEST(TrackSheet, EveryKindOfBlankLineIsSkipped) {
    for (const char* blank : {"\v", "\f", " \t\v\f\r"}) {
        Parsed parsed = Parse(std::string("track A\n") + blank + "\n0 1 step\n");
        EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().message;
        ASSERT_EQ(parsed.tracks.size(), 1u);
        EXPECT_EQ(parsed.tracks[0].keys.size(), 1u);
    }
}

TEST(TrackSheet, TrackNamesLoseBlanksOfEveryKindAtTheirEnds) {
    Parsed parsed = Parse("track\v Bloom Wet \f\r\n");
    ASSERT_EQ(parsed.tracks.size(), 1u);
    EXPECT_EQ(parsed.tracks[0].name, "Bloom Wet");
}

// A NUL cut the file name of a track short ("_Fade" instead of
// "_Fade<NUL> extra.track") and let numbers end early.
TEST(TrackSheet, RefusesLinesWithANulByte) {
    using namespace std::string_literals;
    const struct {
        std::string sheet;
        int line;
    } cases[] = {
        {"track Fade\0 extra\n"s, 1},
        {"track A\n0 1\0junk linear\n"s, 2},
        {"track A\n0\0 1 linear\n"s, 2},
        {"track A\n0 1 step # \0\n"s, 2},
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(c.sheet);
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].line, c.line);
        EXPECT_EQ(parsed.errors[0].message, "a NUL byte; a track sheet is plain text");
    }
}
