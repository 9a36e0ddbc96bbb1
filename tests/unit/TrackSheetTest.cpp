/*
 * Feeds small sheets to ParseSheet and checks the tracks and errors that come back. The tables of
 * bad sheets go through ExpectOnlyError, which wants a single error with the given line and the
 * full message, so rewording a message in the parser means changing it here too. The repeat test
 * goes a step further: it writes the parsed tracks to files and compares their bytes with those of
 * a sheet written out by hand. Each parse starts from an empty error list, so the cases do not
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "TrackSheet.h"

// Sheets that the fuzzer found crashing or misread, reduced; the inputs as
// found are in fuzz/corpus/TrackSheetFuzz/regression-*.

namespace {

struct Parsed {
    std::vector<SheetTrack> tracks;
    std::vector<SheetError> errors;
};

// Brings together the two outputs of ParseSheet, the sheet it returns and the error list it fills.
// Of the sheet only the tracks are kept, so the tests of settings below see them through their
// errors alone.
Parsed Parse(const std::string& sheet) {
    Parsed parsed;
    parsed.tracks = ParseSheet(sheet, parsed.errors).tracks;
    return parsed;
}

}  // namespace

// A line of vertical tabs or form feeds has no words; reading its first word
// crashed the parser.
TEST(TrackSheet, EveryKindOfBlankLineIsSkipped) {
    // The blank line stands between the track line and its key, so the key must still land in
    // track A. The last string mixes several kinds of blank with a carriage return, as a file with
    // Windows line ends would have.
    for (const char* blank : {"\v", "\f", " \t\v\f\r"}) {
        Parsed parsed = Parse(std::string("track A\n") + blank + "\n0 1 step\n");
        // The message after << is built only when the expectation fails, and then the list has a
        // first error to show.
        EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().message;
        // An ASSERT, since going on with no tracks would index an empty vector.
        ASSERT_EQ(parsed.tracks.size(), 1u);
        EXPECT_EQ(parsed.tracks[0].keys.size(), 1u);
    }
}

TEST(TrackSheet, TrackNamesLoseBlanksOfEveryKindAtTheirEnds) {
    // A vertical tab and a space come before the name, and a space, a form feed and a carriage
    // return after it; the space between the two words must stay.
    Parsed parsed = Parse("track\v Bloom Wet \f\r\n");
    ASSERT_EQ(parsed.tracks.size(), 1u);
    EXPECT_EQ(parsed.tracks[0].name, "Bloom Wet");
}

// A NUL cut the file name of a track short ("_Fade" instead of
// "_Fade<NUL> extra.track") and let numbers end early.
TEST(TrackSheet, RefusesLinesWithANulByte) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal, its length included; as a plain C string each sheet
    // would end at the NUL and the byte under test would never reach the parser. The NULs stand in
    // a name, after a value, after a row and in a comment, so a comment is no exception.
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
        // Exactly one error: the refused line must not draw a second complaint, such as one about
        // a track that is left without keys.
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].line, c.line);
        EXPECT_EQ(parsed.errors[0].message, "a NUL byte; a track sheet is plain text");
    }
}

namespace {

// The bytes of the track file each track of the sheet compiles into.
std::vector<std::string> CompiledFiles(const std::vector<SheetTrack>& tracks) {
    // Lives as long as this call. The files are read back into strings at once, so the result does
    // not need the folder any more.
    TempFolder folder;
    std::vector<std::string> files;
    for (const SheetTrack& track : tracks) {
        std::string path = TrackFilePath(folder.Path(), track);
        // Not an ASSERT, because those return without a value and so do not compile in a function
        // that returns one.
        EXPECT_TRUE(WriteTrackFile(track, path)) << path;
        files.push_back(TempFolder::Read(path));
    }
    return files;
}

// The sheet has exactly this error, on this line.
void ExpectOnlyError(const char* sheet, int line, const char* message) {
    // Adds the sheet to each failure reported below, which tells the cases of a table apart.
    SCOPED_TRACE(sheet);
    Parsed parsed = Parse(sheet);
    std::string messages;
    // Collects all errors as text, so that a wrong count shows what the parser did report instead
    // of just a number.
    for (const SheetError& error : parsed.errors) messages += std::to_string(error.line) + ": " + error.message + "\n";
    // A failed ASSERT leaves this function but not the caller's loop, so the remaining cases still
    // run.
    ASSERT_EQ(parsed.errors.size(), 1u) << messages;
    EXPECT_EQ(parsed.errors[0].line, line);
    EXPECT_EQ(parsed.errors[0].message, message);
}

}  // namespace

// Every key that a repeat lays down, written out one a line.
TEST(TrackSheet, ARepeatCompilesToTheSameFileAsItsWrittenOutTwin) {
    // A beat is 8 rows and a bar 4 beats, so 8:0 is row 256 and 9:0 is row 288. A period of 1 beat
    // starts at 256, 264, 272 and 280, and the key at 0:0:5 falls 5 rows into each. The end of the
    // range is not part of it, which is why a key may follow at 9:0 itself.
    const char* const repeated =
        "track Flash\n"
        "0:0    0     step\n"
        "repeat every 1 beat from 8:0 to 9:0   # the pattern, four times\n"
        "  0      0.3   linear\n"
        "  0:0:5  0     step\n"
        "end\n"
        "9:0    1     smooth\n"
        "track Throw\n"
        "repeat every 2 bars from -64 to 2:0\n"
        "  3      -1    quadratic\n"
        "end\n"
        "repeat every 12 rows from 1:0 to 1:3\n"
        "  0      2     step\n"
        "  11     2.5   linear\n"
        "end\n";
    // In Throw the first repeat has a period of 64 rows from -64 to 64, so its key at 3 lands on
    // -61 and 3. The second runs from row 32 to 56 in periods of 12, giving 32 and 43, then 44 and
    // 55. Adjoining periods may touch, as 43 and 44 do, but not overlap.
    const char* const writtenOut =
        "track Flash\n"
        "0 0 step\n"
        "256 0.3 linear\n261 0 step\n264 0.3 linear\n269 0 step\n"
        "272 0.3 linear\n277 0 step\n280 0.3 linear\n285 0 step\n"
        "288 1 smooth\n"
        "track Throw\n"
        "-61 -1 quadratic\n3 -1 quadratic\n"
        "32 2 step\n43 2.5 linear\n44 2 step\n55 2.5 linear\n";
    Parsed twice = Parse(repeated);
    Parsed once = Parse(writtenOut);
    ASSERT_TRUE(twice.errors.empty()) << twice.errors.front().line << ": " << twice.errors.front().message;
    ASSERT_TRUE(once.errors.empty());
    ASSERT_EQ(twice.tracks.size(), 2u);
    // Two keys from the first repeat and four from the second: the parser has already laid the
    // repeats out before a file is written.
    EXPECT_EQ(twice.tracks[1].keys.size(), 6u);
    // Comparing bytes covers the row, value and kind of each key as well as their order, without a
    // comparison written for keys.
    EXPECT_EQ(CompiledFiles(twice.tracks), CompiledFiles(once.tracks));
}

// Each error names its line, and places as BAR:BEAT with their rows.
TEST(TrackSheet, RefusesBadRepeatsWithTheirPlaces) {
    // A mistake in a key inside the repeat is reported on the key's line. What concerns the repeat
    // as a whole is reported on the line that opens it: a clash of its first key with the key
    // before it, no keys, no 'end', too many keys. A header that is refused draws no further error
    // for its missing 'end'. Clashes are judged on the rows laid down: with a period of 8 rows
    // from 256 to 288, the key at 0:0:7 comes last at 280 + 7 = 287, so a later key at 8:3:7, also
    // row 287, is refused.
    const struct {
        const char* sheet;
        int line;
        const char* message;
    } cases[] = {
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\n0 1 step\n0:1 0 step\nend\n", 4,
         "the key at 0:1 (row 8) lies past the period of 1 beat (8 rows): the repeats would overlap"},
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\n-1 1 step\nend\n", 3,
         "a key of a repeat is placed from the start of its period, at 0 or later; got row -1"},
        {"track A\nrepeat every 1 bar from 8:0 to 9:0\n0:1 1 step\n0:0:4 0 step\nend\n", 4,
         "key at 0:0:4 (row 4) does not come after the previous key at 0:1 (row 8)"},
        {"track A\nrepeat every 0 beats from 8:0 to 9:0\n", 2, "the period is 0; a repeat needs a period of 1 or more beats"},
        {"track A\nrepeat every -2 bars from 8:0 to 9:0\n", 2, "bad period '-2': expected a whole number of bars"},
        {"track A\nrepeat every 1 bar from 9:0 to 8:0\n", 2,
         "bad range: the end 8:0 (row 256) does not come after the start 9:0 (row 288)"},
        {"track A\nrepeat every 1 bar from 8:0 to 8:0\n", 2,
         "bad range: the end 8:0 (row 256) does not come after the start 8:0 (row 256)"},
        {"track A\nrepeat every 1 bar from 8:0 to 9:2\n", 2,
         "bad range: from 8:0 (row 256) to 9:2 (row 304) is not a whole number of periods of 1 bar (32 rows)"},
        {"track A\nrepeat every 3 rows from 0 to 10\n", 2,
         "bad range: from 0:0 (row 0) to 0:1:2 (row 10) is not a whole number of periods of 3 rows"},
        {"track A\nrepeat every 1 bar from 8:5 to 9:0\n", 2,
         "bad row '8:5': expected BAR:BEAT or BAR:BEAT:ROW with a bar from 0, a beat from 0 to 3 and a row from 0 to 7"},
        {"track A\nrepeat every 1 week from 8:0 to 9:0\n", 2, "unknown unit 'week': expected rows, beats or bars"},
        {"track A\nrepeat 8:0 to 9:0 every 1 bar\n", 2,
         "a repeat is 'repeat every N beats|bars|rows from ROW to ROW', got 'repeat 8:0 to 9:0 every 1 bar'"},
        {"track A\n8:0 1 step\nrepeat every 1 beat from 7:3 to 8:1\n0:0:1 1 step\nend\n", 3,
         "the repeat's first key at 7:3:1 (row 249) does not come after the previous key at 8:0 (row 256)"},
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\n0:0:7 1 step\nend\n8:3:7 0 step\n", 5,
         "key at 8:3:7 (row 287) does not come after the previous key at 8:3:7 (row 287)"},
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\nend\n", 2, "the repeat holds no keys"},
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\n0 1 step\ntrack B\n0 1 step\n", 2, "the repeat has no 'end'"},
        {"track A\n0 1 step\nrepeat every 1 beat from 8:0 to 9:0\n0 1 step\n", 3, "the repeat has no 'end'"},
        {"track A\nrepeat every 1 beat from 8:0 to 9:0\nrepeat every 1 row from 0 to 1\n0 1 step\nend\n", 3,
         "a repeat inside the repeat of line 2; end that one first with 'end'"},
        {"track A\nend\n", 2, "'end' without a repeat to end"},
        {"repeat every 1 beat from 8:0 to 9:0\n", 1, "a key before any track; start a block with 'track NAME'"},
        {"track A\nrepeat every 1 row from 0 to 2000000\n0 1 step\nend\n", 2, "the sheet would hold more than 1000000 keys"},
    };
    for (const auto& c : cases) ExpectOnlyError(c.sheet, c.line, c.message);
}

// Each mistake is refused on its line, with what is wrong, as the rest of
// the sheet's errors are.
TEST(TrackSheet, RefusesBadSettingsOnTheirLines) {
    // Settings are told apart by what they mean, not by how they are spelled: 'scene 01' repeats
    // 'scene 1'. A repeated setting is reported on its second line and names the first. Numbering
    // may begin at 1, so scenes 1 and 3 lack just scene 2, while a lone scene 2 lacks scene 1. In
    // the paths, "\\" is a single backslash in the sheet. None of these sheets but the last has a
    // track, and that must not add an error of its own.
    const struct {
        const char* sheet;
        int line;
        const char* message;
    } cases[] = {
        {"titel \"hi dad\"\n", 1,
         "unknown setting 'titel': expected title, music, tempo, end, scene, picture or skybox, or 'track NAME' to "
         "begin the tracks"},
        {"title hi dad\n", 1, "expected title \"TEXT\", got 'title hi dad'"},
        {"title \"hi dad\n", 1, "a quote is not closed: \"hi dad"},
        {"title \"\"\n", 1, "the title is empty"},
        {"title \"a\"\ntitle \"b\"\n", 2, "title is already set on line 1"},
        {"tempo 0\n", 1, "bad tempo '0': expected beats a minute, a number from 1 to 1000"},
        {"tempo -120\n", 1, "bad tempo '-120': expected beats a minute, a number from 1 to 1000"},
        {"tempo fast\n", 1, "bad tempo 'fast': expected beats a minute, a number from 1 to 1000"},
        {"tempo 120 bpm\n", 1, "expected tempo BEATS_A_MINUTE, got 'tempo 120 bpm'"},
        {"end 0:0\n", 1, "the end at row 0 does not come after the start, row 0"},
        {"end 6:4\n", 1,
         "bad end '6:4': expected BAR:BEAT or BAR:BEAT:ROW with a bar from 0, a beat from 0 to 3 and a row from 0 to 7"},
        {"end\n", 1, "expected end BAR:BEAT[:ROW] or end ROW, got 'end'"},
        {"scene -1 \"Data/a.frag\"\n", 1, "bad scene number '-1': expected a whole number from 0 to 999"},
        {"scene one \"Data/a.frag\"\n", 1, "bad scene number 'one': expected a whole number from 0 to 999"},
        {"scene 1 \"Data/a.frag\"\nscene 01 \"Data/b.frag\"\n", 2, "scene 1 is already set on line 1"},
        {"scene 1 \"Data/a.frag\"\nscene 3 \"Data/b.frag\"\n", 2,
         "scene 3 leaves out scene 2: number the scenes from 0 without a gap (from 1 while the sculpture stays at 0)"},
        {"scene 2 \"Data/a.frag\"\n", 1,
         "scene 2 leaves out scene 1: number the scenes from 0 without a gap (from 1 while the sculpture stays at 0)"},
        {"scene 1 Data/a.frag\n", 1, "expected scene NUMBER \"Data/FILE.frag\", got 'scene 1 Data/a.frag'"},
        {"music \"song.mp3\"\n", 1,
         "\"song.mp3\" is not a file in Data/: a production reads its files from there, so write \"Data/NAME\""},
        {"music \"Data/../song.mp3\"\n", 1,
         "\"Data/../song.mp3\" has an empty, '.' or '..' part: a file of Data/ is named by the folders down to it"},
        {"music \"Data/a\\b.mp3\"\n", 1,
         "\"Data/a\\b.mp3\" holds '\\', which Windows refuses in a file name; folders are separated by '/'"},
        {"skybox \"Data/sky:1.jpg\"\n", 1,
         "\"Data/sky:1.jpg\" holds ':', which Windows refuses in a file name; folders are separated by '/'"},
        {"picture 2Logo \"Data/a.png\"\n", 1,
         "bad picture name '2Logo': a sampler's name in GLSL is letters, digits and '_', not beginning with a digit or gl_"},
        {"picture Time \"Data/a.png\"\n", 1, "'Time' is a uniform every scene is given; name the picture otherwise"},
        {"picture Logo \"Data/a.png\"\npicture Logo \"Data/b.png\"\n", 2, "picture Logo is already set on line 1"},
        {"track A\n0 1 step\ntempo 120\n", 3,
         "the settings come before the tracks; move this line above 'track A' on line 1"},
    };
    for (const auto& c : cases) ExpectOnlyError(c.sheet, c.line, c.message);
}
