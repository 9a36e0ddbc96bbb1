#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int status;  // the exit status, or -1 when the program could not be run or did not exit
    std::string out;
    std::string err;
};

// Runs a program, looked up on PATH unless given with a path, with these
// arguments and no shell; waits for it and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& arguments);
