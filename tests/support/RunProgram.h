#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct ProgramResult {
    int status;  // the exit status, or -1 when the program could not be run or did not exit
    std::string out;
    std::string err;
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;  // killed because it ran past its time limit
    double seconds = 0;     // wall-clock run time
};

struct ProgramOptions {
    std::string workingDirectory;  // empty: the caller's
    // Variables to set for the program; an empty value removes the variable.
    std::map<std::string, std::string> environment;
    double timeoutSeconds = 300;
};

// A program started in the background; Wait collects it.
class RunningProgram {
public:
    RunningProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits for the end, killing the program when it runs past its time limit.
    ProgramResult Wait();
    // The process id while it runs; -1 when it could not be started.
    int ProcessId() const { return child; }
    // True once the program has exited (it stays collectable by Wait).
    bool HasEnded() const;

private:
    std::FILE* out;
    std::FILE* err;
    int child = -1;
    double startSeconds;
    double timeoutSeconds;
};

// Runs a program, looked up on PATH unless given with a path, with these
// arguments and no shell; waits for it and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options = {});
