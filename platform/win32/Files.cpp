/*
 * Carries Win32's wide-character file calls over to POSIX, converting paths with BytesOf on the
 * way in and WideOf on the way out.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "WideText.h"
#include "Win32.h"

// Only the one attribute anything here asks about is reported.
DWORD GetFileAttributesW(LPCWSTR path) {
    struct stat status;
    if (!path || stat(BytesOf(path).c_str(), &status) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
    return path && chdir(BytesOf(path).c_str()) == 0;
}

DWORD GetCurrentDirectoryW(DWORD size, WCHAR* path) {
    std::vector<char> bytes(4096);
    while (!getcwd(bytes.data(), bytes.size())) {
        // ERANGE means the buffer was too small, so it doubles and tries again; other errors end
        // the call with 0.
        if (errno != ERANGE) return 0;
        bytes.resize(bytes.size() * 2);
    }
    std::wstring folder = WideOf(bytes.data());
    // The size needed counts the terminator, the length returned on success does not: "/tmp" gives
    // 5 for a size of 4, and 4 for a size of 5.
    if (!path || folder.size() >= size) return static_cast<DWORD>(folder.size() + 1);
    std::copy(folder.begin(), folder.end(), path);
    path[folder.size()] = L'\0';
    return static_cast<DWORD>(folder.size());
}
