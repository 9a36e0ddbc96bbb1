/*
 * Keeps the last stat result of each path and compares it with a new one on each call of Changed.
 * Every look replaces the stored state, so a change is told once, and calling Changed without
 * using its result accepts the files as they are now.
 */
#include "FileWatch.h"

namespace {

bool Same(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

FileWatch::FileWatch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        files.push_back({path, {}, false});
        Look(files.back());
    }
}

std::vector<std::string> FileWatch::Changed() {
    std::vector<std::string> changed;
    for (Watched& file : files) {
        Watched before = file;
        Look(file);
        // States are compared only when the file is there now and was there before; a missing file
        // has no state that could be relied on.
        if (file.exists != before.exists || (file.exists && !Same(file.state, before.state))) changed.push_back(file.path);
    }
    return changed;
}

void FileWatch::Look(Watched& file) {
    file.exists = stat(file.path.c_str(), &file.state) == 0;
}
