#pragma once

// A folder of compiled tracks, as 'track compile' and the preview keep it:
// the production's settings, one file a track of the sheet, and a list of
// the track files written there, so that a track renamed or taken out of
// the sheet loses its file while the files put there by other means stay.

#include <string>
#include <vector>

#include "TrackSheet.h"

// The list of the track files written into a folder, one name a line.
extern const char* const writtenListName;

// The production's sheet, from the production's folder: production.sheet
// at its top, or else content/tracks/production.sheet, where this
// repository keeps it. The first when neither is there.
std::string ProductionSheetPath();
// The folder the sheet is compiled into, from the production's folder.
extern const char* const productionTrackFolder;

// Writes the settings file when the sheet has settings (and removes the one
// an earlier compile wrote when it has none), every track's file, removes
// the files that an earlier compile wrote there for tracks the sheet no
// longer has, adding the paths it removed to `removed`, and lists the track
// files written. False, with the reason in `why`, when a file cannot be
// written or removed.
bool WriteSheet(const Sheet& sheet, const std::string& folder, std::vector<std::string>& removed, std::string& why);

// The files of the folder that WriteSheet would change, each with why:
// missing, holding other keys or settings than the sheet's, or no longer on
// the sheet. Empty when the folder holds what the sheet makes. Reads only.
std::vector<std::string> OutdatedFiles(const Sheet& sheet, const std::string& folder);
