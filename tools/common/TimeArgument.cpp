/*
 * Reads the whole text as one finite number and rounds it to milliseconds: "6.5" gives 6500,
 * "6.5s" is refused.
 */
#include "TimeArgument.h"

#include <cmath>
#include <cstdlib>

bool ParseSeconds(const std::string& text, int64_t* ms) {
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    // *ms keeps its old value on failure. The 1e9 limit bounds the product at 1e12, well within
    // int64_t.
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || std::fabs(seconds) > 1e9) return false;
    *ms = std::llround(seconds * 1000.0);
    return true;
}
