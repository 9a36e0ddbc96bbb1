#include <sys/stat.h>
#include <unistd.h>

#include "Win32.h"

// Only the one attribute anything here asks about is reported.
DWORD GetFileAttributesA(LPCSTR path) {
    struct stat status;
    if (!path || stat(path, &status) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    return path && chdir(path) == 0;
}
