#pragma once

// What reads the sync tracks of the production. A track that nothing reads
// is written for nothing, most often under a misspelt name.

#include <string>
#include <vector>

#include "TrackSheet.h"

// The tracks the production's code reads by name, each frame.
extern const std::vector<std::string> tracksReadByCode;

// Whether anything reads a track of this name. Today that is the code alone;
// a reader found elsewhere (a shader's uniform taking the track) is one more
// test here.
bool IsTrackRead(const std::string& name);

// A warning for each track of the sheet that nothing reads, as the tools
// print it: "SHEET:LINE: warning: nothing reads track 'NAME'...".
std::vector<std::string> UnreadTrackWarnings(const std::string& sheetPath, const std::vector<SheetTrack>& tracks);
