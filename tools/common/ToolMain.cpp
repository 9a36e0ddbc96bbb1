#include "ToolMain.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The nearest folder above the running executable that holds Data/: the
// repository's root for a tool in build/bin/. Empty when there is none.
fs::path FolderWithData() {
    std::error_code error;
    fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !error && !folder.empty() && folder != folder.root_path(); folder = folder.parent_path())
        if (fs::is_directory(folder / "Data", error)) return folder;
    return {};
}

}  // namespace

void HintAtDataFolder(const char* name) {
    std::error_code error;
    if (fs::is_directory("Data", error)) return;
    std::string hint = std::string(name) + ": there is no Data/ in " + fs::current_path(error).string() + "; run " +
                       name + " from the folder that holds Data/";
    fs::path folder = FolderWithData();
    if (!folder.empty()) hint += ", " + folder.string();
    std::fprintf(stderr, "%s\n", hint.c_str());
}
