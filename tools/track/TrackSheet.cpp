#include "TrackSheet.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

const char* const interpolationNames[] = {"step", "linear", "smooth", "quadratic"};

bool ParseWhole(const std::string& text, long minimum, long maximum, long* value) {
    if (text.empty()) return false;
    char* end;
    errno = 0;
    *value = std::strtol(text.c_str(), &end, 10);
    return *end == 0 && errno == 0 && *value >= minimum && *value <= maximum;
}

bool ParseValue(const std::string& text, float* value) {
    char* end;
    *value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(*value);
}

bool ParseInterpolation(const std::string& text, int32_t* interpolation) {
    for (int32_t i = 0; i < 4; ++i) {
        if (text == interpolationNames[i]) {
            *interpolation = i;
            return true;
        }
    }
    return false;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// Every character that separates words, so that a line that is blank to
// Words() is blank here too.
const char* const blanks = " \t\v\f\r\n";

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Reads sheets line by line, keeping the block being filled.
class SheetParser {
public:
    explicit SheetParser(std::vector<SheetError>& errors) : errors(errors) {}

    void ParseLine(const std::string& rawLine, int number) {
        line = number;
        // A NUL would cut a track name short in its file name and end numbers early.
        if (rawLine.find('\0') != std::string::npos) return Error("a NUL byte; a track sheet is plain text");
        std::string text = Trimmed(rawLine.substr(0, rawLine.find('#')));
        if (text.empty()) return;
        std::vector<std::string> words = Words(text);
        if (words[0] == "track") {
            StartTrack(Trimmed(text.substr(5)));
        } else if (tracks.empty()) {
            Error("a key before any track; start a block with 'track NAME'");
        } else if (words.size() != 3) {
            Error("a key is ROW VALUE INTERPOLATION, got '" + text + "'");
        } else {
            AddKey(words[0], words[1], words[2]);
        }
    }

    std::vector<SheetTrack> tracks;

private:
    void Error(const std::string& message) { errors.push_back({line, message}); }

    void StartTrack(const std::string& name) {
        if (name.empty()) return Error("a track needs a name: 'track NAME'");
        if (name.find('/') != std::string::npos) return Error("a track name cannot hold '/': '" + name + "'");
        if (name.size() > longestTrackName) {
            return Error("track name longer than " + std::to_string(longestTrackName) + " characters");
        }
        for (const SheetTrack& track : tracks) {
            if (track.name == name) {
                return Error("track '" + name + "' is already defined on line " + std::to_string(track.line));
            }
        }
        tracks.push_back({name, line, {}});
    }

    void AddKey(const std::string& rowText, const std::string& valueText, const std::string& kindText) {
        TrackKey key;
        std::string why;
        if (!ParseGridRow(rowText, &key.row, &why)) return Error("bad row '" + rowText + "': " + why);
        if (!ParseValue(valueText, &key.value)) return Error("bad value '" + valueText + "': expected a finite decimal number");
        if (!ParseInterpolation(kindText, &key.interpolation)) {
            return Error("unknown interpolation '" + kindText + "': expected step, linear, smooth or quadratic");
        }
        std::vector<TrackKey>& keys = tracks.back().keys;
        if (!keys.empty() && key.row <= keys.back().row) {
            return Error("row " + std::to_string(key.row) + " does not come after the previous key's row " +
                         std::to_string(keys.back().row));
        }
        keys.push_back(key);
    }

    std::vector<SheetError>& errors;
    int line = 0;
};

}  // namespace

std::vector<SheetTrack> ParseSheet(const std::string& text, std::vector<SheetError>& errors) {
    SheetParser parser(errors);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) parser.ParseLine(line, number);
    return parser.tracks;
}

std::string SheetErrorText(const std::string& sheetPath, const SheetError& error) {
    return sheetPath + ":" + std::to_string(error.line) + ": " + error.message;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    bool read = !std::ferror(file);
    int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

bool ReadSheet(const std::string& sheetPath, const std::string& refusal, std::vector<SheetTrack>& tracks,
               std::string& why) {
    std::string text;
    if (!ReadWholeFile(sheetPath, &text)) {
        why = "cannot read " + sheetPath + ": " + std::strerror(errno);
        return false;
    }
    std::vector<SheetError> errors;
    tracks = ParseSheet(text, errors);
    for (const SheetError& error : errors) std::fprintf(stderr, "%s\n", SheetErrorText(sheetPath, error).c_str());
    if (!errors.empty())
        why = sheetPath + " has errors; " + refusal;
    else if (tracks.empty())
        why = sheetPath + " holds no tracks; " + refusal;
    return errors.empty() && !tracks.empty();
}

std::string TrackFilePath(const std::string& folder, const SheetTrack& track) {
    return folder + "/_" + track.name + ".track";
}

bool WriteTrackFile(const SheetTrack& sheetTrack, const std::string& path) {
    Track track{nullptr, const_cast<TrackKey*>(sheetTrack.keys.data()), static_cast<int32_t>(sheetTrack.keys.size())};
    std::string temporary = path + ".partial";
    if (Track::Save(&track, temporary.c_str()) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return false;
}

bool ParseGridRow(const std::string& text, int32_t* row, std::string* why) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    if (!text.empty() && text.back() == ':') parts.push_back("");

    long whole;
    if (parts.size() == 1) {
        *why = "expected a whole number or BAR:BEAT[:ROW]";
        if (!ParseWhole(text, INT32_MIN, INT32_MAX, &whole)) return false;
        *row = static_cast<int32_t>(whole);
        return true;
    }
    long bar, beat, rowInBeat = 0;
    const long largestBar = INT32_MAX / rowsPerBar - 1;
    *why = "expected BAR:BEAT or BAR:BEAT:ROW with a bar from 0, a beat from 0 to 3 and a row from 0 to 7";
    if (parts.size() > 3 || !ParseWhole(parts[0], 0, largestBar, &bar) || !ParseWhole(parts[1], 0, 3, &beat) ||
        (parts.size() == 3 && !ParseWhole(parts[2], 0, rowsPerBeat - 1, &rowInBeat))) {
        return false;
    }
    *row = static_cast<int32_t>(bar * rowsPerBar + beat * rowsPerBeat + rowInBeat);
    return true;
}

std::string GridPlace(int32_t row) {
    if (row < 0) return "-";
    return std::to_string(row / rowsPerBar) + ":" + std::to_string(row % rowsPerBar / rowsPerBeat) + ":" +
           std::to_string(row % rowsPerBeat);
}

const char* InterpolationName(int32_t interpolation) {
    return interpolation >= 0 && interpolation < 4 ? interpolationNames[interpolation] : nullptr;
}
