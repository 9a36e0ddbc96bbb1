#pragma once

#include <map>
#include <string>
#include <vector>

#include "Resource.h"

// Brings the running production up to date with its files: the track sheet
// is compiled into the settings and track files under Data/ and the sync
// tracks are read from them again; every shader program and picture made
// from a changed file is made again. Settings that change while the
// production runs are told, and used from the next start. A change that fails keeps what was in use before and says
// what is wrong on stderr; the failures still standing are kept until the
// next change mends them. A change that succeeds says so on stdout.
class Reloader {
public:
    // The sheet, compiled by ReloadSheet before the production starts.
    explicit Reloader(const std::string& sheetPath);

    // The production's resources, once it has started.
    void Watch(std::vector<Resource> made);

    // Every file it reloads from, each once.
    std::vector<std::string> Files() const;

    // Reloads what is made from the changed files.
    void Reload(const std::vector<std::string>& changed);

    // Compiles the sheet into Data/ as 'track compile' does, and the tracks
    // in use are read again from there; a sheet with errors leaves Data/
    // as it is.
    void ReloadSheet();

    // The failures still standing, for the window title: "sheet error",
    // "error in Sobrel.frag" and so on, and "settings changed" once the
    // settings differ from those the production started with; empty when
    // there are none.
    std::string Problems() const;

private:
    void MakeAgain(size_t resource);
    void ToldOfSettings();
    void ReportInUse(const std::vector<std::string>& changed) const;

    std::string sheetPath;
    std::vector<Resource> resources;
    bool sheetFailed = false;
    bool started = false;             // the production has started
    std::string startSettings;        // the settings file's text it started with
    bool settingsChanged = false;
    std::map<size_t, std::string> failedResources;  // the name of the file at fault, by resource
    std::vector<std::string> reported;  // the failures told during this reload
};
