/*
 * Runs a child process with its standard output and error captured and a limit on its run time.
 * StartProcess forks and hands back the process id and the read ends of two pipes; WaitProcess
 * empties both pipes as data arrives, then reaps the child and turns its wait status into a
 * result. The limit counts from the fork, so time spent between the two calls uses it up.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The monotonic clock doesn't jump when the system time is set, so deadlines and run times stay
// right.
double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

void ApplyEnvironment(const std::map<std::string, std::string>& environment) {
    for (const auto& [name, value] : environment) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
}

// Reads what is available from the pipe; closes it and sets it to -1 at its end.
void Drain(int& pipe, std::string& into) {
    char chunk[4096];
    ssize_t got = read(pipe, chunk, sizeof chunk);
    if (got > 0) {
        into.append(chunk, static_cast<size_t>(got));
    } else {
        close(pipe);
        pipe = -1;
    }
}

}  // namespace

RunningProcess StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    int outputPipe[2], errorPipe[2];
    if (pipe(outputPipe) != 0 || pipe(errorPipe) != 0) return {};

    RunningProcess process;
    process.startSeconds = Now();
    process.pid = fork();
    if (process.pid == 0) {
        dup2(outputPipe[1], 1);
        dup2(errorPipe[1], 2);
        close(outputPipe[0]);
        close(errorPipe[0]);
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        // The folder changes before execv, so a relative argv[0] is looked up from the working
        // directory. Status 127 marks a child that never got to run the program.
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(127);
        ApplyEnvironment(options.environment);
        std::vector<char*> arguments;
        for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    // The parent must give up its write ends, or reading would never reach the end of the pipes.
    close(outputPipe[1]);
    close(errorPipe[1]);
    process.outputPipe = outputPipe[0];
    process.errorPipe = errorPipe[0];
    return process;
}

ProcessResult WaitProcess(RunningProcess& process, double timeoutSeconds) {
    ProcessResult result;
    double deadline = process.startSeconds + timeoutSeconds;
    while (process.outputPipe >= 0 || process.errorPipe >= 0) {
        pollfd watched[2] = {{process.outputPipe, POLLIN, 0}, {process.errorPipe, POLLIN, 0}};
        int remaining = static_cast<int>((deadline - Now()) * 1000);
        if (remaining <= 0) {
            result.timedOut = true;
            kill(process.pid, SIGKILL);
            break;
        }
        // A timeout or an interrupting signal goes back to the top, where the remaining time is
        // worked out again.
        if (poll(watched, 2, remaining) <= 0) continue;
        // poll ignores a descriptor of -1. A hang-up also sets revents, and Drain then reads the
        // end and closes the pipe.
        if (process.outputPipe >= 0 && watched[0].revents) Drain(process.outputPipe, result.output);
        if (process.errorPipe >= 0 && watched[1].revents) Drain(process.errorPipe, result.errors);
    }
    // A child may close its outputs and run on, so the deadline still holds here, checked every 10
    // ms.
    int status = 0;
    while (waitpid(process.pid, &status, WNOHANG) == 0) {
        if (Now() > deadline) {
            result.timedOut = true;
            kill(process.pid, SIGKILL);
            waitpid(process.pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    for (int* pipe : {&process.outputPipe, &process.errorPipe})
        if (*pipe >= 0) close(*pipe);
    result.seconds = Now() - process.startSeconds;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    RunningProcess process = StartProcess(argv, options);
    return WaitProcess(process, options.timeoutSeconds);
}
