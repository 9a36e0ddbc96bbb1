#pragma once

// What reads the sync tracks of the production. A track that nothing reads
// is written for nothing, most often under a misspelt name.

#include <string>
#include <vector>

#include "TrackSheet.h"

// The tracks the production's code reads by name, each frame.
extern const std::vector<std::string> tracksReadByCode;

// The float uniforms declared by the shaders (.vert, .frag) of a folder:
// each takes the track whose name without its spaces is its own.
std::vector<std::string> FloatUniformsOfShaders(const std::string& folder);

// Whether anything reads a track of this name: the code, or one of these
// float uniforms taking it.
bool IsTrackRead(const std::string& name, const std::vector<std::string>& floatUniforms);

// A warning for each track of the sheet that nothing reads, as the tools
// print it: "SHEET:LINE: warning: nothing reads track 'NAME'...", with the
// uniforms of the shaders in the tracks' folder taken into account.
std::vector<std::string> UnreadTrackWarnings(const std::string& sheetPath, const std::vector<SheetTrack>& tracks,
                                             const std::string& folder);
