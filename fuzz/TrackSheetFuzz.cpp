// Fuzzes the track sheet parser of the track tool with any text.
//
// Besides the sanitizers' checks it verifies what compiling relies on: every
// error names a line of the sheet; an accepted sheet holds tracks with names
// that make the intended file name, rising rows, finite values and known
// interpolations, repeats laid down included, and no more keys than a sheet
// may hold; the accepted tracks written out as a sheet again (every key on a
// line of its own) read back the same; each compiled track file loads back
// with the same keys; and the accepted settings, written as the settings
// file that demo reads, read back the same.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TrackSheet.h"
#include "TrackStore.h"

namespace {

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return text.empty() || text.back() == '\n' ? lines : lines + 1;
}

void CheckTrack(const SheetTrack& track) {
    Check(!track.name.empty() && track.name.size() <= longestTrackName);
    Check(track.name.find_first_of(std::string("/\0", 2)) == std::string::npos);
    for (size_t i = 0; i < track.keys.size(); ++i) {
        const TrackKey& key = track.keys[i];
        Check(i == 0 || key.row > track.keys[i - 1].row);
        Check(std::isfinite(key.value));
        Check(InterpolationName(key.interpolation) != nullptr);
    }
}

bool SameKeys(const TrackKey* a, const TrackKey* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (a[i].row != b[i].row || !SameBits(a[i].value, b[i].value) || a[i].interpolation != b[i].interpolation) {
            return false;
        }
    }
    return true;
}

std::string SheetOf(const std::vector<SheetTrack>& tracks) {
    std::string sheet;
    for (const SheetTrack& track : tracks) {
        sheet += "track " + track.name + "\n";
        for (const TrackKey& key : track.keys) {
            char value[32];
            std::snprintf(value, sizeof value, "%.9g", key.value);
            sheet += std::to_string(key.row) + " " + value + " " + InterpolationName(key.interpolation) + "\n";
        }
    }
    return sheet;
}

void CheckWrittenAgain(const std::vector<SheetTrack>& tracks) {
    std::vector<SheetError> errors;
    std::vector<SheetTrack> again = ParseSheet(SheetOf(tracks), errors).tracks;
    Check(errors.empty() && again.size() == tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        Check(again[i].name == tracks[i].name && again[i].keys.size() == tracks[i].keys.size());
        Check(SameKeys(again[i].keys.data(), tracks[i].keys.data(), tracks[i].keys.size()));
    }
}

void CheckCompiled(const SheetTrack& sheetTrack) {
    static MemoryFile file;
    Track compiled{nullptr, const_cast<TrackKey*>(sheetTrack.keys.data()), static_cast<int32_t>(sheetTrack.keys.size())};
    Check(Track::Save(&compiled, file.Path()) == 0);
    Track loaded{nullptr, nullptr, 0};
    Check(Track::Load(&loaded, file.Path()) == 0);
    Check(loaded.count == compiled.count && SameKeys(loaded.keys, compiled.keys, sheetTrack.keys.size()));
    Track::Clear(&loaded);
}

void CheckSettingsWrittenAgain(const ProductionSettings& settings) {
    const std::string text = SettingsText(settings);
    std::istringstream lines(text);
    SettingsReader reader;
    std::string line, why;
    for (int number = 1; std::getline(lines, line); ++number)
        if (line[0] != '#') Check(reader.Read(line, number, &why));
    int at;
    Check(reader.Finish(&at, &why));
    Check(SettingsText(reader.settings) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<SheetError> errors;
    const Sheet sheet = ParseSheet(text, errors);
    const std::vector<SheetTrack>& tracks = sheet.tracks;
    for (const SheetError& error : errors) Check(error.line >= 1 && error.line <= LineCount(text) && !error.message.empty());
    if (!errors.empty()) return 0;

    size_t keys = 0;
    for (const SheetTrack& track : tracks) keys += track.keys.size();
    Check(keys <= static_cast<size_t>(mostKeys));
    for (size_t i = 0; i < tracks.size(); ++i) {
        CheckTrack(tracks[i]);
        for (size_t j = 0; j < i; ++j) Check(tracks[j].name != tracks[i].name);
        CheckCompiled(tracks[i]);
    }
    CheckWrittenAgain(tracks);
    CheckSettingsWrittenAgain(sheet.settings);
    return 0;
}
