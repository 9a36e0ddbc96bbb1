#include "DataFolder.h"

#include <string>

#include "FatalReport.h"
#include "Win32.h"

namespace {

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WorkingFolder() {
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    path.resize(length < path.size() ? length : 0);
    return path;
}

// The executable's folder with its trailing separator, or empty when its
// path cannot be had whole. A path that does not fit is cut to the buffer's
// size, so the buffer grows until it fits.
std::wstring ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"" : path.substr(0, separator + 1);
}

// A folder as the user knows it: without the separator that ends it, unless
// it is a drive's or the file system's root.
std::wstring Shown(std::wstring folder) {
    bool root = folder.size() <= 1 || (folder.size() >= 2 && folder[folder.size() - 2] == L':');
    if (!root && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

void ReportNoDataFolder(const std::wstring& working, const std::wstring& executable) {
    std::wstring text = L"The Data folder was not found. It was looked for in:\n\n" + Shown(working) + L"\n";
    if (!executable.empty() && Shown(executable) != Shown(working)) text += Shown(executable) + L"\n";
    text += L"\nIf you downloaded the show as an archive (a .zip file, say), extract the whole archive first, "
            L"then start the program from the extracted folder, where the Data folder lies beside it.";
    ShowFatalReport(text.c_str());
}

}  // namespace

bool UseDataFolder() {
    if (IsFolder(L"Data")) return true;
    std::wstring folder = ExecutableFolder();
    if (!folder.empty() && IsFolder(folder + L"Data") && SetCurrentDirectoryW(folder.c_str())) return true;
    ReportNoDataFolder(WorkingFolder(), folder);
    return false;
}
