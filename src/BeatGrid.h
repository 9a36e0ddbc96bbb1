#pragma once

#include <cstdint>
#include <string>

// The grid that sheets and settings write rows on: 8 rows a beat, 4 beats
// a bar, counted from 0, so that a tempo in beats a minute gives the row
// rate and BAR:BEAT:ROW a row.
const int rowsPerBeat = 8;
const int rowsPerBar = 32;

// A row on the grid (BAR:BEAT or BAR:BEAT:ROW) or as a whole number. False,
// with the reason in `why`, when the text is neither.
bool ParseGridRow(const std::string& text, int32_t* row, std::string* why);

// A whole number from minimum to maximum, the whole text.
bool ParseWhole(const std::string& text, long minimum, long maximum, long* value);
