/*
 * Refuses to go on when the files in Data/ differ from what the sheet makes, and returns quietly
 * when they match or there is no sheet.
 */
#include "SheetCheck.h"

#include <filesystem>

#include "CaptureError.h"
#include "TrackFolder.h"

void CheckTracksMatchSheet() {
    const std::string sheetPath = ProductionSheetPath();
    if (!std::filesystem::exists(sheetPath)) return;
    const std::string fix = "build/bin/track compile " + sheetPath + " " + productionTrackFolder;
    Sheet sheet;
    std::string why;
    // A sheet with errors cannot be compared, so its own message is reported first.
    if (!ReadSheet(sheetPath, productionTrackFolder, "nothing rendered", sheet, why))
        throw CaptureError(why + "\nmend it, then run: " + fix);
    std::vector<std::string> outdated = OutdatedFiles(sheet, productionTrackFolder);
    if (outdated.empty()) return;
    std::string message = "the tracks in Data/ are not those of " + sheetPath + "; nothing rendered:\n";
    // Names each outdated file on a line of its own.
    for (const std::string& file : outdated) message += "  " + file + "\n";
    throw CaptureError(message + "run: " + fix);
}
