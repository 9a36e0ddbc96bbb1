// track: compiles track sheets into track files and shows what track files hold.

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "TrackFolder.h"
#include "TrackReaders.h"
#include "TrackSheet.h"
#include "TrackStore.h"

namespace {

// Printed through fputs or as a "%s" argument, not as a format string, so a percent sign added to
// this text needs no doubling.
const char* const usage = R"(usage:
  track compile SHEET OUTDIR   write one OUTDIR/_NAME.track per track of the sheet
  track dump FILE              print a track file's keys
  track value FILE ROW...      print the track's value at each row, one a line
  track --help                 print this help

A track sheet is text: the production's settings, then one block per
track. Every setting is optional; left out, it keeps the value of the
production this repository ships (in brackets):

  title "hi dad"                 the window's title ["hi mom"]
  music "Data/Song.mp3"          the music, the clock ["Data/Drennik.mp3"]
  tempo 120                      beats a minute, 8 rows a beat: the row
                                 rate is tempo * 8 / 60 a second [140]
  end 6:0                        where the show ends: BAR:BEAT, BAR:BEAT:ROW
                                 or a row [19:1, row 616, 33 s at 140]
  scene 1 "Data/Tunnel.frag"     "Part" 1 draws this fragment shader; scene 0
                                 replaces the sculpture [the sculpture at 0]
  picture Logo "Data/logo.png"   a 'uniform sampler2D Logo' in any scene
  skybox "Data/sky.jpg"          the cube cross a scene's 'uniform
                                 samplerCube Skybox' shows ["Data/skyboxlol.jpg"]

A file is named from the production's folder and lies in Data/. Scenes are
numbered from 0 (or from 1 while the sculpture keeps 0) without a gap.
'compile' writes the settings to OUTDIR/production.settings, where demo
reads them (a sheet without settings writes none, and takes away the one
it wrote before), and refuses a file that OUTDIR, the production's Data/,
does not hold. docs/productions.md tells more. Then the tracks:

  # Everything after '#' is a comment.
  track Bloom Wet          the name is the rest of the line, spaces kept
  0       0.0   linear     one key a line: ROW VALUE INTERPOLATION
  4:0     1.0   smooth
  4:2:4   0.25  step

ROW is a row number (-8, 0, 136) or a place on the beat grid counted from 0:
BAR:BEAT or BAR:BEAT:ROW, with 32 rows a bar and 8 rows a beat, so 4:2 is
row 144 and 4:2:4 is row 148. Rows rise strictly within a block.
VALUE is a decimal number. INTERPOLATION is step, linear, smooth or
quadratic: how the value moves from this key to the next.

A pattern of keys can be written once and repeated:

  track Flash
  0:0     0     step
  repeat every 1 beat from 8:0 to 12:0
  0       0.3   linear     a flash on every beat of bars 8 to 11:
  0:0:5   0     step       rows counted from the start of each beat
  end
  12:0    0     step

The period is N rows, beats or bars. The keys between 'repeat' and 'end'
are placed from the start of a period (0 up to just before its end) and
laid down once per period from the first ROW on, the last time just before
the second: 8:0 and 8:0:5, 8:1 and 8:1:5, ... 11:3 and 11:3:5, the same
keys as writing those 32 lines out. The range must hold a whole number of
periods, and keys before and after the repeat must come before and after
all of its keys.

'track compile' also removes the track files that it wrote into OUTDIR
before for tracks the sheet no longer has (it lists the files it writes in
OUTDIR/tracks.written; other files there are left alone), and warns about
a track that nothing reads: one the production's code does not read and
no shader in OUTDIR takes as a float uniform. A uniform takes the track
whose name is its own without spaces: 'track Glow Pulse' drives
'uniform float GlowPulse' in any shader, every frame.

A sheet with any error is refused as a whole, with FILE:LINE for each
error, and nothing is written. For 'value', ROW may also be fractional
(12.5). Exit status: 0 on success, 1 on bad input.
)";

// Returns the exit status 1, so that a command can report and leave in one step with "return
// Fail(...)". The message goes to stderr and stays out of the results on stdout.
int Fail(const std::string& message) {
    std::fprintf(stderr, "track: %s\n", message.c_str());
    return 1;
}

// For a command line that can't be understood: the help follows the message, on stderr, while a
// plain --help prints it on stdout and counts as success.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "track: %s\n\n%s", message.c_str(), usage);
    return 1;
}

// Only 1 takes the singular, so an empty track reads "0 keys".
std::string KeyCount(size_t count) {
    return std::to_string(count) + (count == 1 ? " key" : " keys");
}

// stat follows symbolic links, so a link to a folder counts as one; a path that can't be looked up
// gives false.
bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Checks the folder, reads the whole sheet, and only then writes, so a sheet that ReadSheet
// refuses leaves the folder as it was.
int Compile(const std::string& sheetPath, const std::string& folder) {
    if (!IsFolder(folder)) return Fail("output folder " + folder + " does not exist");
    Sheet sheet;
    std::string why;
    // The output folder is also the Data folder in which the files named by the settings are
    // looked up. ReadSheet prints each error of the sheet itself; why holds only the closing
    // summary, which ends in "; nothing written" for a sheet that was read.
    if (!ReadSheet(sheetPath, folder, "nothing written", sheet, why)) return Fail(why);

    std::vector<std::string> removed;
    bool written = WriteSheet(sheet, folder, removed, why);
    // Listed before the result is tested, so that removals recorded by a write that then failed
    // are still reported.
    for (const std::string& path : removed) std::printf("%s: removed, no longer on the sheet\n", path.c_str());
    if (!written) return Fail(why);
    if (!sheet.settings.Empty()) std::printf("%s/%s: the production's settings\n", folder.c_str(), settingsFileName);
    for (const SheetTrack& track : sheet.tracks)
        std::printf("%s: %s\n", TrackFilePath(folder, track).c_str(), KeyCount(track.keys.size()).c_str());
    // Runs after the writing is done. Warnings go to stderr and leave the exit status at 0.
    for (const std::string& warning : UnreadTrackWarnings(sheetPath, sheet.tracks, folder))
        std::fprintf(stderr, "%s\n", warning.c_str());
    return 0;
}

// Loads a track file for dump and value; false when it cannot be opened.
bool LoadTrack(const std::string& path, Track* track) {
    *track = Track{nullptr, nullptr, 0};
    // Load returns 0 on success. The track is blanked first, so its fields hold known values
    // whatever Load does.
    return Track::Load(track, path.c_str()) == 0;
}

// Prints the key count, then a table with one line per key in the order the file holds them; a
// track without keys gets no table heading.
int Dump(const std::string& path) {
    Track track;
    if (!LoadTrack(path, &track)) return Fail("cannot open " + path);
    std::printf("%s\n", KeyCount(track.count).c_str());
    if (track.count > 0) std::printf("%11s  %-10s %15s  %s\n", "row", "bar:beat", "value", "interpolation");
    for (int32_t i = 0; i < track.count; ++i) {
        const TrackKey& key = track.keys[i];
        // The name is null for a number that is no known kind. The number itself is then shown, so
        // the key is still listed and the dump goes on.
        const char* name = InterpolationName(key.interpolation);
        std::string kind = name ? name : "unknown (" + std::to_string(key.interpolation) + ")";
        // The grid column is derived from the row: row 148 is 4 bars of 32, 2 beats of 8 and 4
        // rows, shown as 4:2:4, while row 144 is shown as 4:2. Rows before 0 have no place and
        // show "-".
        std::printf("%11d  %-10s %15.9g  %s\n", key.row, ShortGridPlace(key.row).c_str(), key.value, kind.c_str());
    }
    Track::Clear(&track);
    return 0;
}

// A fractional row, or a place on the grid; within the range of whole rows.
bool ParseFractionalRow(const std::string& text, double* row) {
    // A colon marks a grid place, which is always a whole row. The reason ParseGridRow gives is
    // dropped, because Values reports a bad row in its own words.
    if (text.find(':') != std::string::npos) {
        int32_t whole;
        std::string why;
        if (!ParseGridRow(text, &whole, &why)) return false;
        *row = whole;
        return true;
    }
    char* end;
    *row = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so "12x" leaves end on the x and is
    // refused. Empty text also leaves end on the terminator and needs its own test. The upper
    // bound is exclusive: 2147483647.5 passes, 2147483648 does not. Infinity and NaN fail the
    // comparisons.
    return !text.empty() && *end == 0 && *row >= -2147483648.0 && *row < 2147483648.0;
}

// Parses the rows before opening the track, so one bad row stops the command before any value is
// printed and the output never ends halfway through the list.
int Values(const std::string& path, const std::vector<std::string>& rowTexts) {
    std::vector<double> rows;
    for (const std::string& text : rowTexts) {
        double row;
        if (!ParseFractionalRow(text, &row)) {
            return Fail("bad row '" + text + "': expected a number or BAR:BEAT[:ROW] within the 32-bit row range");
        }
        rows.push_back(row);
    }
    Track track;
    if (!LoadTrack(path, &track)) return Fail("cannot open " + path);
    // The values come out in the order the rows were given, one a line with no row beside them, so
    // a caller can pair them up by position.
    for (double row : rows) std::printf("%.9g\n", Track::ValueAt(&track, row));
    Track::Clear(&track);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so the command is arguments[0] and the counts tested below include
    // it: "compile SHEET OUTDIR" is 3.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return UsageError("no command given");
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (command == "compile" && arguments.size() == 3) return Compile(arguments[1], arguments[2]);
    if (command == "dump" && arguments.size() == 2) return Dump(arguments[1]);
    if (command == "value" && arguments.size() >= 3) {
        // Skips the command and the file: "value FILE 0 12.5" passes on "0" and "12.5". The test
        // for at least 3 arguments guarantees one row or more.
        return Values(arguments[1], std::vector<std::string>(arguments.begin() + 2, arguments.end()));
    }
    // A known command gets here only when its argument count did not fit above, so the count is
    // what the message names; these names must stay in step with the tests above.
    if (command == "compile" || command == "dump" || command == "value") {
        return UsageError("wrong number of arguments for '" + command + "'");
    }
    return UsageError("unknown command '" + command + "'");
}
