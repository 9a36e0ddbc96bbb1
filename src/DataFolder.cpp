#include "DataFolder.h"

#include <string>

#include "Win32.h"

namespace {

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The executable's folder with its trailing separator, or empty when its
// path cannot be had whole.
std::string ExecutableFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

}  // namespace

void UseDataBesideExecutable() {
    if (IsFolder("Data")) return;
    std::string folder = ExecutableFolder();
    if (!folder.empty() && IsFolder(folder + "Data")) SetCurrentDirectoryA(folder.c_str());
}
