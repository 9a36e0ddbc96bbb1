#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Reads the display number the server writes once it is ready, up to a
// line break; gives up after a minute or when the server ends first.
std::string ReadDisplayNumber(int from) {
    std::string number;
    char c;
    pollfd ready{from, POLLIN, 0};
    while (poll(&ready, 1, 60 * 1000) == 1 && read(from, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

}  // namespace

// The server picks a free display number itself and writes it to the pipe.
// -noreset: it would otherwise reset, refusing connections for a moment,
// whenever its last client leaves.
PrivateDisplay::PrivateDisplay(Root root) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                          "1280x720x24", "-nolisten", "tcp", "-noreset"};
    if (root == Root::White) arguments.push_back("-wr");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t spawned;
    if (posix_spawnp(&spawned, argv[0], &actions, nullptr, argv.data(), environ) == 0) server = spawned;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string number = server > 0 ? ReadDisplayNumber(pipeEnds[0]) : "";
    close(pipeEnds[0]);
    if (!number.empty()) name = ":" + number;
}

// Ended with SIGTERM, the server removes its socket and lock file.
PrivateDisplay::~PrivateDisplay() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
