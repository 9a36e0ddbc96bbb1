/*
 * Turns the text of a track sheet into settings and sorted keys, and holds the file helpers that
 * read sheets and write compiled files. ParseSheet feeds a SheetParser one line at a time; keys go
 * to the last track started, or to the pattern of the open repeat, which is laid down as plain
 * keys at its 'end'. Errors are collected rather than ending the parse, so one run shows them
 * together, and a sheet is usable only when none were added. ReadSheet makes that decision for its
 * callers.
 */
#include "TrackSheet.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// The place in this array is the number stored in a key, both when parsing and when naming, so
// reordering it would change the meaning of files already compiled.
const char* const interpolationNames[] = {"step", "linear", "smooth", "quadratic"};

bool ParseValue(const std::string& text, float* value) {
    char* end;
    *value = std::strtof(text.c_str(), &end);
    // The whole word must be a number: "1.5x" stops at the x and is refused, and "1e999" overflows
    // to infinity and is refused too. An empty text needs its own test, because there the end is
    // reached without any number.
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
    // Without this return, a blank text would reach substr with npos as its start, which throws.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The rows of one unit of a repeat's period.
bool ParsePeriodUnit(const std::string& text, int32_t* rows) {
    const struct {
        const char* one;
        const char* many;
        int32_t rows;
    } units[] = {{"row", "rows", 1}, {"beat", "beats", rowsPerBeat}, {"bar", "bars", rowsPerBar}};
    for (const auto& unit : units) {
        if (text == unit.one || text == unit.many) {
            *rows = unit.rows;
            return true;
        }
    }
    return false;
}

// "8:0 (row 256)", "8:0:4 (row 260)", "row -8": where the sheet's authors
// think in bars and beats, with the row the track file holds.
std::string Position(int64_t row) {
    // A row before the start has no place in bars and beats, where GridPlace gives only "-", so it
    // is named by its number.
    if (row < 0) return "row " + std::to_string(row);
    return ShortGridPlace(static_cast<int32_t>(row)) + " (row " + std::to_string(row) + ")";
}

// "1 beat (8 rows)", "2 bars (64 rows)", "12 rows".
std::string PeriodText(int64_t count, int32_t unitRows) {
    std::string rows = std::to_string(count * unitRows) + " rows";
    // A period given in rows is not spelt out twice.
    if (unitRows == 1) return rows;
    std::string unit = unitRows == rowsPerBar ? "bar" : "beat";
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s") + " (" + rows + ")";
}

// A pattern of keys written once and laid down every period over a range:
// "repeat every N UNIT from ROW to ROW", the pattern's keys placed from the
// start of the period, then "end".
struct Repeat {
    // The line of the 'repeat' itself, for errors that are found only at its 'end' or later.
    int line;
    // In rows. `to` is exclusive and lies a whole number of periods after `from`; StartRepeat
    // refuses anything else, and EndRepeat relies on it.
    int32_t from, to, period;
    std::string periodText;
    std::vector<TrackKey> pattern;
    bool keyLines = false;  // any, refused ones too
};

// Reads sheets line by line, keeping the block being filled.
class SheetParser {
public:
    explicit SheetParser(std::vector<SheetError>& errors) : errors(errors) {}

    void ParseLine(const std::string& rawLine, int number) {
        line = number;
        // A NUL would cut a track name short in its file name and end numbers early.
        if (rawLine.find('\0') != std::string::npos) return Error("a NUL byte; a track sheet is plain text");
        // The comment is cut off before the line is split, so a line holding only a comment is
        // blank.
        std::string text = Trimmed(rawLine.substr(0, rawLine.find('#')));
        if (text.empty()) return;
        std::vector<std::string> words = Words(text);
        // The word 'end' has two meanings: alone on a line after the first track it closes a
        // repeat, otherwise it is a setting. "end 8:0" below a track is therefore refused as a
        // setting that comes too late.
        const bool endsARepeat = words[0] == "end" && words.size() == 1 && !tracks.empty();
        if (words[0] == "track") {
            // A new track ends the one before it, so a repeat still open is reported now, before
            // its pattern could land in the new track.
            CloseUnendedRepeat();
            // Skips the five letters of "track" and keeps the spaces inside the name, so "track Ao
            // Factor" gives "Ao Factor".
            StartTrack(Trimmed(text.substr(5)));
        } else if (SettingsReader::IsSetting(words[0]) && !endsARepeat) {
            // A setting gets the raw line, with any '#' still in it, unlike tracks and keys.
            ReadSetting(Trimmed(rawLine));
        } else if (tracks.empty()) {
            int32_t row;
            std::string why;
            // Only picks the more helpful message: a line that opens like a key or a repeat lacks
            // its track, anything else is taken for a misspelt setting. The reason in `why` is
            // dropped.
            if (words[0] == "repeat" || ParseGridRow(words[0], &row, &why))
                Error("a key before any track; start a block with 'track NAME'");
            else
                Error("unknown setting '" + words[0] + "': expected title, music, tempo, end, scene, picture or skybox, "
                      "or 'track NAME' to begin the tracks");
        } else if (words[0] == "repeat") {
            StartRepeat(words, text);
        } else if (words[0] == "end" && words.size() == 1) {
            EndRepeat();
        } else if (words.size() != 3) {
            Error("a key is ROW VALUE INTERPOLATION, got '" + text + "'");
        } else {
            AddKey(words[0], words[1], words[2]);
        }
    }

    // After the last line.
    void Finish() {
        CloseUnendedRepeat();
        int at;
        std::string why;
        // Some errors of the settings can be told only once the whole sheet is read, so the reader
        // names the line itself.
        if (!settings.Finish(&at, &why)) ErrorAt(at, why);
    }

    SettingsReader settings;
    std::vector<SheetTrack> tracks;

private:
    void Error(const std::string& message) { ErrorAt(line, message); }
    // Errors stand in the order they are found, not by line: a repeat without an 'end' is told
    // under its first line, after errors of the lines inside it.
    void ErrorAt(int at, const std::string& message) { errors.push_back({at, message}); }

    // The settings come first, so that a reader finds them at the top.
    void ReadSetting(const std::string& text) {
        if (!tracks.empty()) {
            return Error("the settings come before the tracks; move this line above 'track " + tracks.front().name +
                         "' on line " + std::to_string(tracks.front().line));
        }
        std::string why;
        if (!settings.Read(text, line, &why)) Error(why);
    }

    void StartTrack(const std::string& name) {
        if (name.empty()) return Error("a track needs a name: 'track NAME'");
        // The name becomes part of a file name, where a '/' would lead into another folder.
        if (name.find('/') != std::string::npos) return Error("a track name cannot hold '/': '" + name + "'");
        if (name.size() > longestTrackName) {
            return Error("track name longer than " + std::to_string(longestTrackName) + " characters");
        }
        for (const SheetTrack& track : tracks) {
            // Two tracks of one name would be written to the same file, the second over the first.
            if (track.name == name) {
                return Error("track '" + name + "' is already defined on line " + std::to_string(track.line));
            }
        }
        tracks.push_back({name, line, {}});
    }

    bool ParseKey(const std::string& rowText, const std::string& valueText, const std::string& kindText, TrackKey* key) {
        std::string why;
        bool parsed = false;
        // The first bad field ends the check, so a line gives one error at most. On failure the
        // key may be half filled and must not be used.
        if (!ParseGridRow(rowText, &key->row, &why))
            Error("bad row '" + rowText + "': " + why);
        else if (!ParseValue(valueText, &key->value))
            Error("bad value '" + valueText + "': expected a finite decimal number");
        else if (!ParseInterpolation(kindText, &key->interpolation))
            Error("unknown interpolation '" + kindText + "': expected step, linear, smooth or quadratic");
        else
            parsed = true;
        return parsed;
    }

    // Within a repeat, the key goes into its pattern.
    void AddKey(const std::string& rowText, const std::string& valueText, const std::string& kindText) {
        // Set before the key is parsed, so that a repeat whose keys were all refused is not also
        // reported as holding none.
        if (repeat) repeat->keyLines = true;
        TrackKey key;
        if (!ParseKey(rowText, valueText, kindText, &key)) return;
        if (repeat) return AddPatternKey(key);
        std::vector<TrackKey>& keys = tracks.back().keys;
        // Rows must strictly increase, so a second key on the same row is refused as well.
        if (!keys.empty() && key.row <= keys.back().row) {
            return Error("key at " + Position(key.row) + " does not come after the previous key at " +
                         Position(keys.back().row));
        }
        // Counted last, so that refused keys take nothing from the sheet's allowance.
        if (!CountKeys(1, line)) return;
        keys.push_back(key);
    }

    void AddPatternKey(const TrackKey& key) {
        std::vector<TrackKey>& pattern = repeat->pattern;
        if (key.row < 0) {
            return Error("a key of a repeat is placed from the start of its period, at 0 or later; got row " +
                         std::to_string(key.row));
        }
        // With a period of 8 rows the pattern may use rows 0 to 7; row 8 is already row 0 of the
        // next round.
        if (key.row >= repeat->period) {
            return Error("the key at " + Position(key.row) + " lies past the period of " + repeat->periodText +
                         ": the repeats would overlap");
        }
        if (!pattern.empty() && key.row <= pattern.back().row) {
            return Error("key at " + Position(key.row) + " does not come after the previous key at " +
                         Position(pattern.back().row));
        }
        // Not counted here: EndRepeat counts the keys the pattern makes, over all its periods.
        pattern.push_back(key);
    }

    void StartRepeat(const std::vector<std::string>& words, const std::string& text) {
        if (repeat) {
            return Error("a repeat inside the repeat of line " + std::to_string(repeat->line) +
                         "; end that one first with 'end'");
        }
        // The eight words of "repeat every 2 beats from 0:0 to 4:0": those at 2, 3, 5 and 7 are
        // the values read below.
        if (words.size() != 8 || words[1] != "every" || words[4] != "from" || words[6] != "to") {
            return Error("a repeat is 'repeat every N beats|bars|rows from ROW to ROW', got '" + text + "'");
        }
        int32_t unitRows;
        if (!ParsePeriodUnit(words[3], &unitRows)) {
            return Error("unknown unit '" + words[3] + "': expected rows, beats or bars");
        }
        long count;
        // The upper limit keeps count * unitRows within 32 bits. Zero is let through here only to
        // get its own message below.
        if (!ParseWhole(words[2], 0, INT32_MAX / unitRows, &count)) {
            return Error("bad period '" + words[2] + "': expected a whole number of " + words[3]);
        }
        if (count == 0) return Error("the period is 0; a repeat needs a period of 1 or more " + words[3]);
        Repeat started{line, 0, 0, static_cast<int32_t>(count * unitRows), PeriodText(count, unitRows), {}, false};
        std::string why;
        if (!ParseGridRow(words[5], &started.from, &why)) return Error("bad row '" + words[5] + "': " + why);
        if (!ParseGridRow(words[7], &started.to, &why)) return Error("bad row '" + words[7] + "': " + why);
        if (started.to <= started.from) {
            return Error("bad range: the end " + Position(started.to) + " does not come after the start " +
                         Position(started.from));
        }
        // Subtracted in 64 bits, since a negative start can push the length past 32 bits. From row
        // 0 to row 64 with a period of 24 leaves 16 rows over and is refused.
        if ((int64_t(started.to) - started.from) % started.period != 0) {
            return Error("bad range: from " + Position(started.from) + " to " + Position(started.to) +
                         " is not a whole number of periods of " + started.periodText);
        }
        // Opened only after every check. After a refused repeat line none is open, so its keys are
        // read as ordinary keys of the track and its 'end' is an error of its own.
        repeat = std::make_unique<Repeat>(started);
    }

    // Lays the pattern down once per period, from the start of the range.
    void EndRepeat() {
        if (!repeat) return Error("'end' without a repeat to end");
        // Taken out of the member first, so that no repeat stays open whichever return is taken
        // below.
        std::unique_ptr<Repeat> ended = std::move(repeat);
        if (!ended->keyLines) return ErrorAt(ended->line, "the repeat holds no keys");
        if (ended->pattern.empty()) return;  // its keys were refused
        std::vector<TrackKey>& keys = tracks.back().keys;
        // Only the first key needs comparing with the track: the pattern rises and stays within
        // its period, so all later keys follow in order.
        int64_t first = int64_t(ended->from) + ended->pattern.front().row;
        if (!keys.empty() && first <= keys.back().row) {
            return ErrorAt(ended->line, "the repeat's first key at " + Position(first) +
                                            " does not come after the previous key at " + Position(keys.back().row));
        }
        int64_t periods = (int64_t(ended->to) - ended->from) / ended->period;
        // Checked before any key is added, so the repeat goes in whole or not at all. From row 0
        // to row 64 every 8 rows, a pattern of two keys makes 8 periods and 16 keys.
        if (!CountKeys(periods * static_cast<int64_t>(ended->pattern.size()), ended->line)) return;
        // In 64 bits, because the last step past the end could overflow when `to` is near the
        // largest row.
        for (int64_t start = ended->from; start < ended->to; start += ended->period) {
            for (TrackKey key : ended->pattern) {
                // The key is a copy, so the pattern keeps its own rows for the next period. The
                // sum stays below `to` and so fits in 32 bits.
                key.row = static_cast<int32_t>(start + key.row);
                keys.push_back(key);
            }
        }
    }

    void CloseUnendedRepeat() {
        if (repeat) ErrorAt(repeat->line, "the repeat has no 'end'");
        repeat.reset();
    }

    // Keeps a sheet from making more keys than any production needs, so that
    // a few lines of repeats cannot take all memory.
    bool CountKeys(int64_t added, int at) {
        // A refused amount is not added, so a smaller one after it may still fit.
        if (keyCount + added > mostKeys) {
            ErrorAt(at, "the sheet would hold more than " + std::to_string(mostKeys) + " keys");
            return false;
        }
        keyCount += added;
        return true;
    }

    std::vector<SheetError>& errors;
    int line = 0;
    std::unique_ptr<Repeat> repeat;  // the repeat being read, if any
    int64_t keyCount = 0;
};

}  // namespace

Sheet ParseSheet(const std::string& text, std::vector<SheetError>& errors) {
    SheetParser parser(errors);
    std::istringstream lines(text);
    std::string line;
    // Lines count from 1, as editors show them. A carriage return left by Windows line ends is
    // trimmed with the other blanks.
    for (int number = 1; std::getline(lines, line); ++number) parser.ParseLine(line, number);
    parser.Finish();
    // Whatever was understood is returned even when there are errors, so callers must look at
    // `errors` before using it.
    return {parser.settings.settings, parser.settings.Files(), parser.tracks};
}

std::vector<SheetError> MissingFiles(const Sheet& sheet, const std::string& dataFolder) {
    std::vector<SheetError> missing;
    for (const SettingsReader::File& file : sheet.files) {
        // Swaps the leading "Data/" for the folder given: "Data/a.png" with the folder "out" is
        // looked for at "out/a.png". The path must begin with "Data/".
        const std::string path = dataFolder + "/" + file.path.substr(std::strlen("Data/"));
        std::error_code error;
        // A folder of that name counts as missing too, and so does a path that cannot be examined.
        if (!std::filesystem::is_regular_file(path, error))
            missing.push_back({file.line, file.setting + " \"" + file.path + "\": there is no file " + path});
    }
    return missing;
}

std::string SheetErrorText(const std::string& sheetPath, const SheetError& error) {
    return sheetPath + ":" + std::to_string(error.line) + ": " + error.message;
}

// Appends to `text`, so callers pass an empty string; after a failed read it may hold the part
// that was read.
bool ReadWholeFile(const std::string& path, std::string* text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    bool read = !std::ferror(file);
    // Saved because fclose may change errno, which callers turn into the reason they show.
    int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

bool ReadSheet(const std::string& sheetPath, const std::string& dataFolder, const std::string& refusal, Sheet& sheet,
               std::string& why) {
    std::string text;
    if (!ReadWholeFile(sheetPath, &text)) {
        why = "cannot read " + sheetPath + ": " + std::strerror(errno);
        return false;
    }
    std::vector<SheetError> errors;
    sheet = ParseSheet(text, errors);
    // Files are looked for only once the sheet itself reads without errors.
    if (errors.empty()) errors = MissingFiles(sheet, dataFolder);
    for (const SheetError& error : errors) std::fprintf(stderr, "%s\n", SheetErrorText(sheetPath, error).c_str());
    // An empty sheet is refused although it has no errors: compiled, it would remove the settings
    // file and the track files on the list.
    const bool empty = sheet.tracks.empty() && sheet.settings.Empty();
    if (!errors.empty())
        why = sheetPath + " has errors; " + refusal;
    else if (empty)
        why = sheetPath + " holds no settings and no tracks; " + refusal;
    return errors.empty() && !empty;
}

// Must keep the form that IsTrackFileName in TrackFolder.cpp accepts, or leftover files would
// never be removed.
std::string TrackFileName(const SheetTrack& track) {
    return "_" + track.name + ".track";
}

std::string TrackFilePath(const std::string& folder, const SheetTrack& track) {
    return folder + "/" + TrackFileName(track);
}

// The new content is written beside the file and renamed onto it only when complete, so a failed
// write leaves the old file as it was. `write` must have closed the temporary file when it returns
// and leave its reason in errno, which is kept here across the clean-up.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& temporary)>& write) {
    std::string temporary = path + ".partial";
    if (write(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return false;
}

bool WriteTrackFile(const SheetTrack& sheetTrack, const std::string& path) {
    // The Track only borrows the sheet's keys, without a copy, so it is not passed to
    // Track::Clear. The cast is needed because Track holds a pointer to keys that may be changed.
    Track track{nullptr, const_cast<TrackKey*>(sheetTrack.keys.data()), static_cast<int32_t>(sheetTrack.keys.size())};
    return ReplaceFile(path, [&](const std::string& temporary) { return Track::Save(&track, temporary.c_str()) == 0; });
}

std::string ShortGridPlace(int32_t row) {
    std::string place = GridPlace(row);
    // On a beat the last part is 0 and is dropped: "8:0:0" becomes "8:0", while row 260 stays
    // "8:0:4".
    return row >= 0 && row % rowsPerBeat == 0 ? place.substr(0, place.rfind(':')) : place;
}

std::string GridPlace(int32_t row) {
    if (row < 0) return "-";
    // With 8 rows a beat and 32 a bar, row 300 is bar 9 with 12 rows over, which is beat 1 and row
    // 4: "9:1:4".
    return std::to_string(row / rowsPerBar) + ":" + std::to_string(row % rowsPerBar / rowsPerBeat) + ":" +
           std::to_string(row % rowsPerBeat);
}

const char* InterpolationName(int32_t interpolation) {
    // Null for a number outside the four names, so callers must test for it before printing.
    return interpolation >= 0 && interpolation < 4 ? interpolationNames[interpolation] : nullptr;
}
