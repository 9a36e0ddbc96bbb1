#include "Reloader.h"

#include <oru/Exception.h>

#include <algorithm>
#include <cstdio>

#include "Sync.h"
#include "TrackFolder.h"
#include "TrackReaders.h"
#include "TrackSheet.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool UsesAny(const Resource& resource, const std::vector<std::string>& files) {
    return std::any_of(resource.files.begin(), resource.files.end(),
                       [&](const std::string& file) { return Contains(files, file); });
}

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

void Report(const std::string& text) {
    std::fprintf(stderr, "preview: %s\n", text.c_str());
}

}  // namespace

Reloader::Reloader(const std::string& sheetPath) : sheetPath(sheetPath) {}

void Reloader::Watch(std::vector<Resource> made) {
    resources = std::move(made);
    started = true;
    startSettings.clear();
    ReadWholeFile(productionSettingsPath, &startSettings);
}

std::vector<std::string> Reloader::Files() const {
    std::vector<std::string> files = {sheetPath};
    for (const Resource& resource : resources)
        for (const std::string& file : resource.files)
            if (!Contains(files, file)) files.push_back(file);
    return files;
}

void Reloader::Reload(const std::vector<std::string>& changed) {
    reported.clear();
    if (Contains(changed, sheetPath)) ReloadSheet();
    for (size_t i = 0; i < resources.size(); ++i)
        if (UsesAny(resources[i], changed)) MakeAgain(i);
    ReportInUse(changed);
}

// Said after a success too, so that an error mended since is not the last word.
void Reloader::ReportInUse(const std::vector<std::string>& changed) const {
    std::string inUse;
    for (const std::string& file : changed) {
        if (file == sheetPath) continue;
        bool failed = false;
        for (const auto& failure : failedResources) failed = failed || UsesAny(resources[failure.first], {file});
        if (!failed) inUse += (inUse.empty() ? "" : ", ") + file;
    }
    if (inUse.empty()) return;
    std::printf("preview: %s reloaded and in use\n", inUse.c_str());
    std::fflush(stdout);
}

// The sheet is refused as a whole, as the track tool refuses it, and then
// nothing is written. Otherwise the tracks are read back from the files
// written, so that the preview shows exactly what demo will play.
void Reloader::ReloadSheet() {
    sheetFailed = true;
    Sheet sheet;
    std::string why;
    if (!ReadSheet(sheetPath, productionTrackFolder, "the tracks in Data/ stay as they were", sheet, why)) return Report(why);

    std::vector<std::string> removed;
    sheetFailed = !WriteSheet(sheet, productionTrackFolder, removed, why);
    for (const std::string& path : removed) std::printf("preview: %s removed, no longer on the sheet\n", path.c_str());
    if (sheetFailed) Report(why);
    for (const std::string& warning : UnreadTrackWarnings(sheetPath, sheet.tracks, productionTrackFolder))
        std::fprintf(stderr, "%s\n", warning.c_str());
    Sync::ReloadTracks();
    if (!sheetFailed) std::printf("preview: %zu tracks from %s written to Data/ and in use\n", sheet.tracks.size(), sheetPath.c_str());
    ToldOfSettings();
    std::fflush(stdout);
}

// The settings shape the production as it starts (its scenes, its music,
// its tempo): a change is told, once, and used from the next start.
void Reloader::ToldOfSettings() {
    std::string now;
    ReadWholeFile(productionSettingsPath, &now);
    const bool changed = started && now != startSettings;
    if (changed && !settingsChanged)
        Report("the settings of " + sheetPath + " changed; they take effect when the preview starts again");
    settingsChanged = changed;
}

void Reloader::MakeAgain(size_t index) {
    const Resource& resource = resources[index];
    std::string fileAtFault;
    try {
        resource.make(&fileAtFault);
        failedResources.erase(index);
    } catch (const Oru::Exception& error) {
        // Stages that fail only together are both at fault.
        bool together = fileAtFault.empty();
        std::string files = together ? resource.files[0] + " and " + resource.files[1] : fileAtFault;
        // Data/Blit.vert feeds four programs: its failure is told once.
        std::string failure = files + ": " + error.GetMessageText().GetData();
        if (!Contains(reported, failure)) Report(failure + "\npreview: the last good version stays in use");
        reported.push_back(failure);
        failedResources[index] = together ? FileName(resource.files[0]) + " and " + FileName(resource.files[1])
                                          : FileName(fileAtFault);
    }
}

std::string Reloader::Problems() const {
    std::vector<std::string> problems;
    if (sheetFailed) problems.push_back("sheet error");
    if (settingsChanged) problems.push_back("settings changed");
    for (const auto& failed : failedResources) {
        std::string problem = "error in " + failed.second;
        if (!Contains(problems, problem)) problems.push_back(problem);
    }
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : ", ") + problem;
    return text;
}
