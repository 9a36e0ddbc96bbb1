#pragma once

#include <cstdint>
#include <string>

// A time given on a tool's command line: seconds as a decimal number, to
// the nearest whole millisecond, the unit of the production's clock. False
// for anything else.
bool ParseSeconds(const std::string& text, int64_t* ms);
