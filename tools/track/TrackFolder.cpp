/*
 * Compiles a parsed sheet into a folder, and tells without writing how a folder differs from its
 * sheet. WriteSheet puts the settings down first, then the tracks, then removes what only the
 * previous list names, and writes the new list last. That list is the memory between two compiles:
 * it has to be read before it is replaced, and a file missing from it is never removed as a
 * leftover track. OutdatedFiles uses the same helpers for paths, settings text and leftovers, so
 * both agree on what belongs in the folder.
 */
#include "TrackFolder.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "TrackStore.h"

const char* const writtenListName = "tracks.written";
const char* const productionTrackFolder = "Data";

std::string ProductionSheetPath() {
    const char* const topSheet = "production.sheet";
    const char* const contentSheet = "content/tracks/production.sheet";
    // Passing an error code keeps exists() from throwing; a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return !std::filesystem::exists(topSheet, error) && std::filesystem::exists(contentSheet, error) ? contentSheet
                                                                                                    : topSheet;
}

namespace {

const char* const listHeader = "# The track files that 'track compile' wrote here; it removes those its sheet no longer has.\n";

// Only the name of a track file in the folder itself, so that a list edited
// by hand cannot make the tool remove any other file.
bool IsTrackFileName(const std::string& name) {
    const std::string suffix = ".track";
    // The extra 1 asks for at least one character between '_' and the suffix: "_a.track" passes,
    // "_.track" does not.
    return name.size() > suffix.size() + 1 && name[0] == '_' &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           name.find_first_of("/\\") == std::string::npos;
}

// Names differing only in case are one file on Windows: the file of a track
// renamed that way must not be removed there.
bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A missing or unreadable list gives no names, so nothing is removed on its account. The header
// line drops out because it is not a track file name.
std::vector<std::string> WrittenList(const std::string& folder) {
    std::vector<std::string> names;
    std::string text;
    if (!ReadWholeFile(folder + "/" + writtenListName, &text)) return names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (IsTrackFileName(line)) names.push_back(line);
    return names;
}

// The files of the list that no track of the sheet has.
std::vector<std::string> NoLongerOnSheet(const std::vector<SheetTrack>& tracks, const std::string& folder) {
    std::vector<std::string> gone;
    for (const std::string& name : WrittenList(folder)) {
        bool onSheet = false;
        for (const SheetTrack& track : tracks) onSheet = onSheet || SameFileName(name, TrackFileName(track));
        if (!onSheet) gone.push_back(name);
    }
    return gone;
}



// The file holds exactly the sheet's keys, as the production reads them.
bool HoldsKeys(const std::string& path, const SheetTrack& sheetTrack) {
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(path, error);
    // A track file takes 4 bytes and 9 more for each key, so two keys make 22 bytes. Any other
    // size settles the answer without loading the file.
    if (error || size != 4 + 9 * sheetTrack.keys.size()) return false;
    Track track{nullptr, nullptr, 0};
    if (Track::Load(&track, path.c_str()) != 0) return false;
    bool same = static_cast<size_t>(track.count) == sheetTrack.keys.size();
    for (int32_t i = 0; same && i < track.count; ++i) {
        const TrackKey& a = track.keys[i];
        const TrackKey& b = sheetTrack.keys[i];
        // The values are compared bit by bit, so that 0 and -0 count as different, which == would
        // not notice.
        same = a.row == b.row && std::memcmp(&a.value, &b.value, sizeof a.value) == 0 && a.interpolation == b.interpolation;
    }
    Track::Clear(&track);
    return same;
}

std::string SettingsPath(const std::string& folder) { return folder + "/" + settingsFileName; }

bool WriteText(const std::string& path, const std::string& text) {
    // The text is written in binary mode so that no line end is translated: OutdatedFiles compares
    // the file with the settings text byte for byte.
    return ReplaceFile(path, [&](const std::string& temporary) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file) return false;
        bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // fclose comes first in the condition so that the file is closed after a short write too.
        // Its result counts because buffered bytes may fail to reach the disk only then.
        return std::fclose(file) == 0 && written;
    });
}

// The settings file as the sheet makes it, or none for a sheet without settings.
bool WriteSettings(const Sheet& sheet, const std::string& folder, std::vector<std::string>& removed, std::string& why) {
    const std::string path = SettingsPath(folder);
    if (!sheet.settings.Empty()) {
        if (WriteText(path, SettingsText(sheet.settings))) return true;
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Removing without looking first is enough: ENOENT means there was no settings file, which is
    // the state wanted, and it is not reported as removed.
    if (std::remove(path.c_str()) == 0) removed.push_back(path);
    else if (errno != ENOENT) {
        why = "cannot remove " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteList(const std::string& path, const std::vector<std::string>& names) {
    std::string text = listHeader;
    for (const std::string& name : names) text += name + "\n";
    return WriteText(path, text);
}

}  // namespace

bool WriteSheet(const Sheet& sheet, const std::string& folder, std::vector<std::string>& removed, std::string& why) {
    why.clear();
    // A failure here or in a track below returns before anything is removed from the tracks and
    // before the list is rewritten, so the earlier list still stands for the next compile.
    if (!WriteSettings(sheet, folder, removed, why)) return false;
    std::vector<std::string> written;
    for (const SheetTrack& track : sheet.tracks) {
        std::string path = TrackFilePath(folder, track);
        if (!WriteTrackFile(track, path)) {
            why = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        written.push_back(TrackFileName(track));
    }
    // This reads the list of the previous compile, so it must run before WriteList replaces it.
    for (const std::string& name : NoLongerOnSheet(sheet.tracks, folder)) {
        std::string path = folder + "/" + name;
        // A file that is already gone needs no removal and simply drops off the list. Another
        // failure does not stop the loop: the remaining files still get their turn, and `why`
        // keeps the first reason.
        if (std::remove(path.c_str()) == 0) {
            removed.push_back(path);
        } else if (errno != ENOENT) {
            if (why.empty()) why = "cannot remove " + path + ": " + std::strerror(errno);
            written.push_back(name);  // still there: kept on the list, to be removed next time
        }
    }
    std::string listPath = folder + "/" + writtenListName;
    if (!WriteList(listPath, written) && why.empty()) why = "cannot write " + listPath + ": " + std::strerror(errno);
    return why.empty();
}

std::vector<std::string> OutdatedFiles(const Sheet& sheet, const std::string& folder) {
    std::vector<std::string> outdated;
    const std::string settingsPath = SettingsPath(folder);
    std::string settingsText;
    const bool settingsThere = std::filesystem::exists(settingsPath);
    // At most one line is told about the settings: missing, differing or left over. A settings
    // file that exists but cannot be read counts as differing.
    if (!sheet.settings.Empty() && !settingsThere)
        outdated.push_back(settingsPath + " is missing");
    else if (!sheet.settings.Empty() && (!ReadWholeFile(settingsPath, &settingsText) || settingsText != SettingsText(sheet.settings)))
        outdated.push_back(settingsPath + " differs from the sheet");
    else if (sheet.settings.Empty() && settingsThere)
        outdated.push_back(settingsPath + " is no longer on the sheet");
    for (const SheetTrack& track : sheet.tracks) {
        std::string path = TrackFilePath(folder, track);
        if (!std::filesystem::exists(path))
            outdated.push_back(path + " is missing");
        else if (!HoldsKeys(path, track))
            outdated.push_back(path + " differs from the sheet");
    }
    for (const std::string& name : NoLongerOnSheet(sheet.tracks, folder)) {
        std::string path = folder + "/" + name;
        // A listed file that someone has already deleted is not told, as there is nothing left to
        // remove.
        if (std::filesystem::exists(path)) outdated.push_back(path + " is no longer on the sheet");
    }
    return outdated;
}
