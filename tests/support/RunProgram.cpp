/*
 * Runs a child process with its output sent to two temporary files, then reports how it ended,
 * what it printed and how long it took. The constructor spawns it, HasEnded peeks without
 * collecting it, Wait polls until it ends or runs out of time, and the destructor kills one that
 * was not waited for. They share child, which is positive only while there is a process to
 * collect. Files, unlike pipes, do not fill up and block a program whose output is read only after
 * it ends.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

// Monotonic, so setting the system clock does not disturb the time limit or the measured run time.
double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// The child writes through a copy of this descriptor and both share one file position, which
// stands behind the output by now; hence the rewind.
std::string Text(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    return text;
}

// The caller's environment with the given changes.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text(*entry);
        // Every changed name is dropped here and added again below only with a non-empty value, so
        // no name appears twice and an empty value removes it.
        if (!changes.count(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into texts, which must stay alive and unchanged until the spawn; the null at
// the end is how the list's length is found.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& arguments, const ProgramOptions& options)
    : out(std::tmpfile()), err(std::tmpfile()), startSeconds(Now()), timeoutSeconds(options.timeoutSeconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), STDERR_FILENO);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());

    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = Environment(options.environment);
    std::vector<char*> argv = Pointers(argumentTexts);
    std::vector<char*> envp = Pointers(environmentTexts);
    pid_t spawned;
    // On failure child keeps its -1, and the other methods then treat the program as ended.
    if (posix_spawnp(&spawned, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) child = spawned;
    posix_spawn_file_actions_destroy(&actions);
}

RunningProgram::~RunningProgram() {
    if (child > 0) {
        kill(child, SIGKILL);
        // Without this wait the killed process would stay behind as a zombie.
        waitpid(child, nullptr, 0);
    }
    std::fclose(out);
    std::fclose(err);
}

bool RunningProgram::HasEnded() const {
    if (child <= 0) return true;
    siginfo_t info{};
    // WNOWAIT leaves the exit status for Wait. While the program still runs the call succeeds and
    // si_pid stays 0, which is why info starts zeroed.
    return waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

ProgramResult RunningProgram::Wait() {
    ProgramResult result{-1, "", ""};
    int status = 0;
    if (child > 0) {
        while (waitpid(child, &status, WNOHANG) == 0) {
            // The limit counts from the constructor, not from the call to Wait.
            if (Now() - startSeconds > timeoutSeconds) {
                result.timedOut = true;
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            usleep(5000);
        }
        // Once collected, the id may go to another process, so the destructor must not kill it.
        child = -1;
        // A program that exits with 3 gives status 3 and signal 0; one killed at the limit gives
        // status -1 and signal 9.
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.seconds = Now() - startSeconds;
    result.out = Text(out);
    result.err = Text(err);
    return result;
}

ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options) {
    return RunningProgram(arguments, options).Wait();
}
