/*
 * Turns text into row numbers on the beat grid. ParseGridRow splits the text at colons and passes
 * each piece to ParseWhole, which checks its range.
 */
#include "BeatGrid.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

bool ParseWhole(const std::string& text, long minimum, long maximum, long* value) {
    if (text.empty()) return false;
    char* end;
    errno = 0;
    *value = std::strtol(text.c_str(), &end, 10);
    // The number must reach the end of the text, so "12x" fails; errno catches values too large
    // for a long.
    return *end == 0 && errno == 0 && *value >= minimum && *value <= maximum;
}

bool ParseGridRow(const std::string& text, int32_t* row, std::string* why) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    // getline gives no empty piece after a final colon; without this one "3:1:" would pass as
    // "3:1".
    if (!text.empty() && text.back() == ':') parts.push_back("");

    long whole;
    if (parts.size() == 1) {
        *why = "expected a whole number or BAR:BEAT[:ROW]";
        if (!ParseWhole(text, INT32_MIN, INT32_MAX, &whole)) return false;
        *row = static_cast<int32_t>(whole);
        return true;
    }
    long bar, beat, rowInBeat = 0;
    // The cap leaves room for the beat and row within int32_t. 2:1:4 gives 2*32 + 1*8 + 4 = 76.
    const long largestBar = INT32_MAX / rowsPerBar - 1;
    *why = "expected BAR:BEAT or BAR:BEAT:ROW with a bar from 0, a beat from 0 to 3 and a row from 0 to 7";
    if (parts.size() > 3 || !ParseWhole(parts[0], 0, largestBar, &bar) || !ParseWhole(parts[1], 0, 3, &beat) ||
        (parts.size() == 3 && !ParseWhole(parts[2], 0, rowsPerBeat - 1, &rowInBeat))) {
        return false;
    }
    *row = static_cast<int32_t>(bar * rowsPerBar + beat * rowsPerBeat + rowInBeat);
    return true;
}
