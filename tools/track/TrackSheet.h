#pragma once

// The track sheet: the text form in which tracks are written by hand, one
// block per track ("track NAME", then one "ROW VALUE INTERPOLATION" key a
// line, or a pattern of keys between "repeat every N UNIT from ROW to ROW"
// and "end"). The tool's help text (TrackTool.cpp) describes it for users.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BeatGrid.h"
#include "ProductionSettings.h"
#include "TrackStore.h"

struct SheetTrack {
    std::string name;
    int line;  // of its "track" line
    std::vector<TrackKey> keys;
};

struct SheetError {
    int line;
    std::string message;
};

// A sheet as read: the production's settings above its tracks
// (ProductionSettings.h), the files they name, and the tracks.
struct Sheet {
    ProductionSettings settings;
    std::vector<SettingsReader::File> files;
    std::vector<SheetTrack> tracks;
};

// Reads a whole sheet. Every problem found is added to `errors`; what is
// read is only meaningful when there are none.
Sheet ParseSheet(const std::string& text, std::vector<SheetError>& errors);

// An error for each file the settings name that the production's Data
// folder (dataFolder, which "Data/" in a setting stands for) does not hold.
std::vector<SheetError> MissingFiles(const Sheet& sheet, const std::string& dataFolder);

// An error as the tools print it: "SHEET:LINE: MESSAGE".
std::string SheetErrorText(const std::string& sheetPath, const SheetError& error);

// The whole content of a file; false, with errno set, when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text);

// Reads the sheet file and parses it, and looks for the files its settings
// name in dataFolder, printing each error on stderr as SheetErrorText gives
// it. False when there is nothing to write: the file cannot be read, or the
// sheet has errors or holds neither settings nor tracks; why then says so,
// followed by "; " and refusal (what the caller leaves as it was) for a
// sheet it did read.
bool ReadSheet(const std::string& sheetPath, const std::string& dataFolder, const std::string& refusal, Sheet& sheet,
               std::string& why);

// The name of a sheet's track file, _NAME.track, and its path in a folder.
std::string TrackFileName(const SheetTrack& track);
std::string TrackFilePath(const std::string& folder, const SheetTrack& track);

// Writes a file beside its final name with `write` and then renames it over
// that name, so that a failed write never leaves a half-written file and a
// reader sees either the old file or the new one. False, with errno set, on
// failure.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& temporary)>& write);

// Writes the track file, first beside its final name and then renamed over
// it, so that a failed write never leaves a half-written track file and a
// reader sees either the old file or the new one. False, with errno set,
// on failure.
bool WriteTrackFile(const SheetTrack& track, const std::string& path);

// The place of a row on the beat grid, BAR:BEAT:ROW counted from 0, as the
// sheet writes it; "-" before row 0.
std::string GridPlace(int32_t row);
// The same without the row within the beat when it is 0: "4:2", "4:2:4".
std::string ShortGridPlace(int32_t row);

// The name of an interpolation kind, or null for a number that is none.
const char* InterpolationName(int32_t interpolation);

// The most keys a sheet may hold, repeats laid down: far more than any
// production needs, few enough that no sheet can take all memory.
const int64_t mostKeys = 1000000;

// Track names longer than this do not fit the engine's file name buffer
// together with "Data/_" and ".track".
const size_t longestTrackName = 259 - 12;
