#pragma once

#include <map>
#include <string>
#include <vector>

#include "Resource.h"

// Brings the running production up to date with its files: the track sheet
// is compiled into the track files under Data/ and the sync tracks are read
// from them again; every shader program and picture made from a changed file
// is made again. A change that fails keeps what was in use before and says
// what is wrong on stderr; the failures still standing are kept until the
// next change mends them. A change that succeeds says so on stdout.
class Reloader {
public:
    // The sheet and the effects' resources of the production.
    Reloader(const std::string& sheetPath, std::vector<Resource> resources);

    // Every file it reloads from, each once.
    std::vector<std::string> Files() const;

    // Reloads what is made from the changed files.
    void Reload(const std::vector<std::string>& changed);

    // Compiles the sheet into Data/ as 'track compile' does, and the tracks
    // in use are read again from there; a sheet with errors leaves Data/
    // as it is.
    void ReloadSheet();

    // The failures still standing, for the window title: "sheet error",
    // "error in Sobrel.frag" and so on; empty when there are none.
    std::string Problems() const;

private:
    void MakeAgain(size_t resource);
    void ReportInUse(const std::vector<std::string>& changed) const;

    std::string sheetPath;
    std::vector<Resource> resources;
    bool sheetFailed = false;
    std::map<size_t, std::string> failedResources;  // the name of the file at fault, by resource
    std::vector<std::string> reported;  // the failures told during this reload
};
