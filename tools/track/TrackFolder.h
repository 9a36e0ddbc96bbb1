#pragma once

// A folder of compiled tracks, as 'track compile' and the preview keep it:
// one file a track of the sheet, and a list of the files written there, so
// that a track renamed or taken out of the sheet loses its file while the
// files put there by other means stay.

#include <string>
#include <vector>

#include "TrackSheet.h"

// The list of the track files written into a folder, one name a line.
extern const char* const writtenListName;

// The production's sheet and its tracks' folder, from the folder that holds
// Data/ and content/.
extern const char* const productionSheetPath;
extern const char* const productionTrackFolder;

// Writes every track's file into the folder, removes the files that an
// earlier compile wrote there for tracks the sheet no longer has, adding
// their paths to `removed`, and lists the files written. False, with the
// reason in `why`, when a file cannot be written or removed.
bool WriteTracks(const std::vector<SheetTrack>& tracks, const std::string& folder, std::vector<std::string>& removed,
                 std::string& why);

// The track files of the folder that WriteTracks would change, each with
// why: missing, holding other keys than the sheet's, or no longer on the
// sheet. Empty when the folder holds what the sheet makes. Reads only.
std::vector<std::string> OutdatedTrackFiles(const std::vector<SheetTrack>& tracks, const std::string& folder);
