#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

// Tells which of a set of files changed since the last look: written,
// replaced (as editors save, by renaming a new file over the old one),
// removed or made again.
class FileWatch {
public:
    // Takes the first look now.
    explicit FileWatch(const std::vector<std::string>& paths);

    // The files whose state differs from the last look, in the order given.
    std::vector<std::string> Changed();

private:
    struct Watched {
        std::string path;
        struct stat state;
        bool exists;
    };

    static void Look(Watched& file);

    std::vector<Watched> files;
};
