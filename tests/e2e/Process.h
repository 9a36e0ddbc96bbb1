#pragma once

#include <map>
#include <string>
#include <vector>

// Runs executables the way a user would and collects what they did.
struct ProcessResult {
    int exitStatus = -1;     // the exit status, or -1 when killed by a signal
    int signal = 0;          // the signal that ended it, if any
    bool timedOut = false;   // killed because it ran past the time limit
    double seconds = 0;      // wall-clock run time
    std::string output;      // standard output
    std::string errors;      // standard error
};

struct ProcessOptions {
    std::string workingDirectory;
    // Variables to set; an empty value removes the variable.
    std::map<std::string, std::string> environment;
    double timeoutSeconds = 120;
};

// Starts argv[0] (a path) with the arguments and waits for it to end.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// Starts the process and returns its id without waiting; Wait collects it.
struct RunningProcess {
    int pid = -1;
    int outputPipe = -1;
    int errorPipe = -1;
    double startSeconds = 0;
};
RunningProcess StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
ProcessResult WaitProcess(RunningProcess& process, double timeoutSeconds);
