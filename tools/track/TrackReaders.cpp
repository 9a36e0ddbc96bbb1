#include "TrackReaders.h"

#include <algorithm>

// Kept equal to the names the code asks the sync clock for; a test renders a
// frame and compares.
const std::vector<std::string> tracksReadByCode = {
    "Part",        "EyeYaw",       "EyePitch",   "EyeRoll",      "EyeOffsetZ", "EyeOffsetY",     "EyeOffsetX",
    "EyeDistance", "Rotation Time", "Skybox Mix", "Color",        "Ao Factor",  "Cutouts",        "Slashes",
    "Plane Distance", "Rotation Mix", "GOAT",     "gface",        "VeskProc Mix", "Distortion",   "Distortion2",
    "Flash",       "Invert",       "Red",        "Green",        "Blue",       "Bloom Dry",      "Bloom Wet"};

bool IsTrackRead(const std::string& name) {
    return std::find(tracksReadByCode.begin(), tracksReadByCode.end(), name) != tracksReadByCode.end();
}

std::vector<std::string> UnreadTrackWarnings(const std::string& sheetPath, const std::vector<SheetTrack>& tracks) {
    std::vector<std::string> warnings;
    for (const SheetTrack& track : tracks) {
        if (IsTrackRead(track.name)) continue;
        SheetError warning{track.line, "warning: nothing reads track '" + track.name +
                                           "': the production's code does not read it"};
        warnings.push_back(SheetErrorText(sheetPath, warning));
    }
    return warnings;
}
