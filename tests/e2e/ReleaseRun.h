#pragma once

#include <string>
#include <vector>

#include "RunProgram.h"

// A production's folder packed as scripts/release.sh packs it: with the
// packing of scripts/lib/pack.sh, the title and length that the capture
// tool reads from the production's settings, and stand-ins for the two
// release builds, made in the folder.
struct PackedRelease {
    ProgramResult packed;
    std::vector<std::string> linuxFiles, windowsFiles;  // the archives' files, folders left out, sorted
    std::string linuxReadme, windowsReadme;
};

// Packs the files of listed (capture --list-files' output) under name into
// the folder's dist/.
PackedRelease PackRelease(const std::string& folder, const std::string& name, const std::string& listed);

// What an archive named name holds for these files, sorted: demo (or
// demo.exe), README.txt and the files, in the archive's own folder.
std::vector<std::string> ArchiveFiles(const std::string& archiveFolder, const std::string& demo,
                                      const std::string& listed);

// The lines of a text, each without its line end.
std::vector<std::string> Lines(const std::string& text);
