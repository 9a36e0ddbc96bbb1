#include "RunProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

// An unlinked temporary file that collects one output stream.
struct Capture {
    Capture() : file(std::tmpfile()) {}
    ~Capture() { std::fclose(file); }

    std::string Text() {
        std::string text;
        std::rewind(file);
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        return text;
    }

    std::FILE* file;
};

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments) {
    Capture out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(out.file), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(err.file), STDERR_FILENO);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, out.Text(), err.Text()};
    return {WEXITSTATUS(status), out.Text(), err.Text()};
}
