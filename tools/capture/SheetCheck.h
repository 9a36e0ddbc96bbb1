#pragma once

// Makes sure a capture shows the production's sheet (ProductionSheetPath)
// as it is now: throws CaptureError, with the command that brings Data/ up
// to date, when the sheet has errors or the settings and track files in
// Data/ are not what it makes. The sheet is compiled in memory and compared
// with the files; nothing is written. Without the sheet (a release's
// folder) there is nothing to check.
void CheckTracksMatchSheet();
