#pragma once

#include <string>

// A tool's command line, read: what to do, and the options to do it with.
template <typename Options>
struct ParsedArguments {
    enum class Outcome { Run, Help, Error };

    Outcome outcome = Outcome::Error;
    std::string error;  // what was wrong, for Outcome::Error
    Options options;
};
