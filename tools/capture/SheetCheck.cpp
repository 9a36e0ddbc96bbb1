#include "SheetCheck.h"

#include <filesystem>

#include "CaptureError.h"
#include "TrackFolder.h"

void CheckTracksMatchSheet() {
    if (!std::filesystem::exists(productionSheetPath)) return;
    const std::string fix = std::string("build/bin/track compile ") + productionSheetPath + " " + productionTrackFolder;
    std::vector<SheetTrack> tracks;
    std::string why;
    if (!ReadSheet(productionSheetPath, "nothing rendered", tracks, why))
        throw CaptureError(why + "\nmend it, then run: " + fix);
    std::vector<std::string> outdated = OutdatedTrackFiles(tracks, productionTrackFolder);
    if (outdated.empty()) return;
    std::string message = std::string("the tracks in Data/ are not those of ") + productionSheetPath + "; nothing rendered:\n";
    for (const std::string& file : outdated) message += "  " + file + "\n";
    throw CaptureError(message + "run: " + fix);
}
