/*
 * Runs the track executable on sheets and track files in a temporary folder and checks its exit
 * status, its messages and the bytes it writes. Expected track files are built key by key with
 * TrackBytes, so the sheet format and the binary format are checked against each other. Most texts
 * are compared whole, which makes the wording of messages part of what is tested: changing a
 * message in the tool means changing it here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "TrackFixture.h"

namespace {

// The arguments are taken by value so that the executable's path can be put in front of them.
ProgramResult Track(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), EXECUTABLE_DIR "/track");
    return RunProgram(arguments);
}

// The sheet covers comments on their own line and after a key, a track name with a space, a
// negative row, the four interpolations, and rows written as a number, as bar:beat and as
// bar:beat:row.
const char* const goodSheet = R"(# The opening
track Part
0       0   step      # the scene

track Bloom Wet
  -8    0.5   smooth
  0     0     linear
  1:0   1     quadratic
  1:2:4 0.25  step
)";

}  // namespace

// A beat has 8 rows and a bar 4 beats, so 1:0 is row 32 and 1:2:4 is 32 + 2 * 8 + 4 = row 52.
TEST(TrackTool, CompilesASheetIntoOneFilePerTrack) {
    TempFolder folder;
    std::string sheet = folder.Write("opening.sheet", goodSheet);
    ProgramResult result = Track({"compile", sheet, folder.Path()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(TempFolder::Read(folder.Path() + "_Part.track"), TrackBytes({{0, 0.0f, StepByte}}));
    EXPECT_EQ(TempFolder::Read(folder.Path() + "_Bloom Wet.track"),
              TrackBytes({{-8, 0.5f, SmoothByte}, {0, 0.0f, LinearByte}, {32, 1.0f, QuadraticByte}, {52, 0.25f, StepByte}}));
}

// Row -3 lies before the first bar and gets a dash for its bar and beat. The byte 0xFF is no known
// interpolation and is shown as the signed number -1; dump still succeeds, so a damaged file can
// be looked at.
TEST(TrackTool, DumpsEveryKey) {
    TempFolder folder;
    std::string file = folder.Write("_Flash.track", TrackBytes({{-3, 0.5f, LinearByte}, {36, 1.25f, 0xFF}}));
    ProgramResult result = Track({"dump", file});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "2 keys\n"
              "        row  bar:beat             value  interpolation\n"
              "         -3  -                      0.5  linear\n"
              "         36  1:0:4                 1.25  unknown (-1)\n");
}

// Smooth follows t * t * (3 - 2 * t) between the keys: row 2.5 of 10 gives t = 0.25 and 0.0625 *
// 2.5 = 0.15625, and 0:1 is row 8, so t = 0.8 gives 0.896. Row -1 takes the first key's value and
// row 1e3 the last one's. Nine significant digits show the exact float, hence 0.896000028.
TEST(TrackTool, PrintsValuesAsTheProductionComputesThem) {
    TempFolder folder;
    std::string file = folder.Write("_Fade.track", TrackBytes({{0, 0.0f, SmoothByte}, {10, 1.0f, LinearByte}}));
    ProgramResult result = Track({"value", file, "-1", "2.5", "5", "0:1", "1e3"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "0\n0.15625\n0.5\n0.896000028\n1\n");

    ProgramResult third = Track({"value", folder.Write("_Third.track", TrackBytes({{0, 0.0f, LinearByte}, {3, 1.0f, StepByte}})), "1"});
    EXPECT_EQ(third.out, "0.333333343\n");
}

// Every problem is reported with its line, and not a single file is
// written, not even for the blocks that were fine.
TEST(TrackTool, RefusesABadSheetAndWritesNothing) {
    TempFolder folder;
    std::string sheet = folder.Write("bad.sheet",
                                     "track Good\n"
                                     "0 1 linear\n"
                                     "track Bad\n"
                                     "0 1 lineer\n"
                                     "4:4 1 step\n"
                                     "8 x step\n"
                                     "8 1\n"
                                     "8 1 step\n"
                                     "8 2 step\n"
                                     "track Good\n");
    // The output gets a folder of its own, apart from the sheet, so that it can be checked for
    // being empty.
    std::string out = folder.Path() + "out";
    ASSERT_EQ(RunProgram({"mkdir", out}).status, 0);
    ProgramResult result = Track({"compile", sheet, out});
    EXPECT_EQ(result.status, 1);
    for (const char* expected : {"bad.sheet:4: unknown interpolation 'lineer'", "bad.sheet:5: bad row '4:4'",
                                 "bad.sheet:6: bad value 'x'", "bad.sheet:7: a key is ROW VALUE INTERPOLATION",
                                 "bad.sheet:9: key at 0:1 (row 8) does not come after the previous key at 0:1 (row 8)",
                                 "bad.sheet:10: track 'Good' is already defined on line 1"}) {
        EXPECT_NE(result.err.find(expected), std::string::npos) << expected << "\n" << result.err;
    }
    // rmdir removes only an empty folder, so its success shows that nothing was written, whatever
    // the name.
    EXPECT_EQ(RunProgram({"rmdir", out}).status, 0) << "the output folder is not empty";
}

TEST(TrackTool, RejectsBadCommandLinesWithStatusOne) {
    TempFolder folder;
    std::string sheet = folder.Write("good.sheet", goodSheet);
    std::string file = folder.Write("_Part.track", TrackBytes({{0, 1.0f, StepByte}}));
    // The cases go from no command at all to rows that can't be used. In "12", "twelve" the first
    // row is fine, and the empty output checked below means that its value must not be printed
    // before the second is refused. A number can be a bad row too: 1e10 is refused where the test
    // above takes 1e3. 2:5 names a beat beyond the bar's four.
    const std::vector<std::string> bad[] = {
        {},
        {"frobnicate"},
        {"compile", sheet},
        {"compile", folder.Path() + "missing.sheet", folder.Path()},
        {"compile", sheet, folder.Path() + "missing-folder"},
        {"compile", folder.Write("empty.sheet", "# nothing\n"), folder.Path()},
        {"dump", folder.Path() + "missing.track"},
        {"value", file},
        {"value", file, "12", "twelve"},
        {"value", file, "nan"},
        {"value", file, "1e10"},
        {"value", file, "2:5"},
    };
    for (const auto& arguments : bad) {
        ProgramResult result = Track(arguments);
        std::string shown = arguments.empty() ? "(none)" : arguments[0];
        EXPECT_EQ(result.status, 1) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find("track: "), std::string::npos) << shown;
    }
    // Help that was asked for goes to standard output with status 0, unlike the errors above.
    ProgramResult help = Track({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("track compile SHEET OUTDIR"), std::string::npos);
    EXPECT_NE(help.out.find("repeat every 1 beat from 8:0 to 12:0"), std::string::npos);
    EXPECT_NE(help.out.find("  title \"hi dad\"  "), std::string::npos);
    EXPECT_NE(help.out.find("  scene 1 \"Data/Tunnel.frag\"  "), std::string::npos);
}

// A track is read by the code, or by a float uniform of a shader in the
// tracks' folder whose name is the track's without its spaces.
TEST(TrackTool, WarnsOnlyAboutTracksThatNeitherTheCodeNorAUniformTakes) {
    TempFolder folder;
    std::string out = folder.Path() + "Data";
    ASSERT_EQ(RunProgram({"mkdir", out}).status, 0);
    // Tint is a uniform but not a float, and Commented is declared only inside a comment, so
    // neither counts. GlowPulse shares its declaration with an array and must still be found for
    // the track Glow Pulse.
    folder.Write("Data/Glow.frag", "uniform vec3 Tint; // uniform float Commented;\n"
                                   "uniform float GlowPulse, Other[2];\nvoid main() {}\n");
    std::string sheet = folder.Write("production.sheet", "track Flash\n0 1 step\ntrack Glow Pulse\n0 1 step\n"
                                                         "track Tint\n0 1 step\ntrack Commented\n0 1 step\n");
    ProgramResult compiled = Track({"compile", sheet, out});
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    const std::string unread = ": the production's code does not read it and no shader of " + out + " declares ";
    // Comparing the whole error text also shows that Flash, which no shader here declares, and
    // Glow Pulse bring no warning. Warnings leave the status at 0.
    EXPECT_EQ(compiled.err, sheet + ":5: warning: nothing reads track 'Tint'" + unread + "'uniform float Tint'\n" +
                                sheet + ":7: warning: nothing reads track 'Commented'" + unread +
                                "'uniform float Commented'\n");
}

// A track renamed in the sheet loses its old file; files the tool did not
// write stay, even when the list of written files is edited to name them.
TEST(TrackTool, RemovesTheFilesOfTracksTheSheetNoLongerHasAndNoOthers) {
    TempFolder folder;
    std::string out = folder.Path() + "Data";
    ASSERT_EQ(RunProgram({"mkdir", out}).status, 0);
    std::string sheet = folder.Write("production.sheet", "track Invert\n0 1 step\ntrack Flash\n0 1 step\n");
    ASSERT_EQ(Track({"compile", sheet, out}).status, 0);
    EXPECT_EQ(TempFolder::Read(out + "/tracks.written"),
              "# The track files that 'track compile' wrote here; it removes those its sheet no longer has.\n"
              "_Invert.track\n_Flash.track\n");
    // Neither file was written by the tool: _Hand.track sits among its files without being listed,
    // and _Outside.track lies one folder up.
    std::string handMade = folder.Write("Data/_Hand.track", TrackBytes({{0, 2.0f, StepByte}}));
    std::string outside = folder.Write("_Outside.track", "kept");
    // A path out of the folder, through a folder that exists.
    ASSERT_EQ(RunProgram({"mkdir", out + "/_sub"}).status, 0);
    // The added entry starts with an underscore and ends in .track like a real one, but leads from
    // Data/_sub up two folders to _Outside.track. _sub has to exist for that path to resolve.
    folder.Write("Data/tracks.written", TempFolder::Read(out + "/tracks.written") + "_sub/../../_Outside.track\n");

    // Renaming Invert to Invrt makes one file stale and one new, while Flash stays on the list.
    folder.Write("production.sheet", "track Invrt\n0 1 step\ntrack Flash\n0 1 step\n");
    ProgramResult renamed = Track({"compile", sheet, out});
    EXPECT_EQ(renamed.status, 0) << renamed.err;
    EXPECT_EQ(TempFolder::Read(out + "/_Invert.track"), "<missing>");
    EXPECT_EQ(TempFolder::Read(out + "/_Invrt.track"), TrackBytes({{0, 1.0f, StepByte}}));
    EXPECT_EQ(TempFolder::Read(handMade), TrackBytes({{0, 2.0f, StepByte}}));
    EXPECT_EQ(TempFolder::Read(outside), "kept");
    EXPECT_NE(renamed.out.find(out + "/_Invert.track: removed, no longer on the sheet\n"), std::string::npos) << renamed.out;
    EXPECT_EQ(renamed.err, sheet + ":1: warning: nothing reads track 'Invrt': the production's code does not read it "
                           "and no shader of " + out + " declares 'uniform float Invrt'\n");
    // The list is written anew from the sheet, so the added entry is gone from it as well.
    EXPECT_EQ(TempFolder::Read(out + "/tracks.written"),
              "# The track files that 'track compile' wrote here; it removes those its sheet no longer has.\n"
              "_Invrt.track\n_Flash.track\n");
}

// The settings go into the folder's production.settings, which demo reads;
// a sheet without settings takes away the file an earlier one made; a file
// that a setting names must be in the folder, or nothing is written.
TEST(TrackTool, CompilesTheSettingsIntoTheFileDemoReads) {
    TempFolder folder;
    std::string out = folder.Path() + "Data";
    ASSERT_EQ(RunProgram({"mkdir", out}).status, 0);
    // The shader has to be there because the scene setting names it, and its uniform Twist keeps
    // the track from bringing a warning, so the error text can be expected empty.
    folder.Write("Data/Tunnel.frag", "uniform float Twist;\n");
    const std::string settings = "title \"hi dad\"\ntempo 120\nend 6:0\nscene 1 \"Data/Tunnel.frag\"\n";
    std::string sheet = folder.Write("production.sheet", settings + "track Twist\n0 1 step\n");
    ProgramResult compiled = Track({"compile", sheet, out});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(compiled.err, "");
    EXPECT_EQ(compiled.out, out + "/production.settings: the production's settings\n" + out + "/_Twist.track: 1 key\n");
    // The end is stored as a row: 6:0 is 6 * 32 = 192. The other settings come out as they were
    // written.
    EXPECT_EQ(TempFolder::Read(out + "/production.settings"),
              "# The production's settings, written from its sheet by 'track compile'; demo reads them.\n"
              "title \"hi dad\"\ntempo 120\nend 192\nscene 1 \"Data/Tunnel.frag\"\n");

    folder.Write("production.sheet", "track Twist\n0 1 step\n");
    ProgramResult without = Track({"compile", sheet, out});
    ASSERT_EQ(without.status, 0) << without.err;
    // rfind with position 0 matches only at the start of the text, so the removal has to be the
    // first thing reported.
    EXPECT_EQ(without.out.rfind(out + "/production.settings: removed, no longer on the sheet\n", 0), 0u) << without.out;
    EXPECT_EQ(TempFolder::Read(out + "/production.settings"), "<missing>");

    // With the old track file deleted, and the settings file gone since the last compile, a file
    // found at the end could only come from the failed run.
    std::remove((out + "/_Twist.track").c_str());
    folder.Write("production.sheet", settings + "music \"Data/Song.mp3\"\ntrack Twist\n0 1 step\n");
    ProgramResult missing = Track({"compile", sheet, out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, sheet + ":5: music \"Data/Song.mp3\": there is no file " + out + "/Song.mp3\ntrack: " + sheet +
                               " has errors; nothing written\n");
    EXPECT_EQ(TempFolder::Read(out + "/production.settings"), "<missing>");
    EXPECT_EQ(TempFolder::Read(out + "/_Twist.track"), "<missing>");
}
