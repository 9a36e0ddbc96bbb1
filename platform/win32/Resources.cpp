#include "Win32.h"

#include <unistd.h>

#include <cstring>
#include <vector>

// The executable is the one module; the stock icon and cursor are the only
// resources. Their handles name them; SDL's default arrow is what shows.

namespace {

char executableModule;

bool IsStock(HINSTANCE instance, LPCSTR name, LPCSTR stockName) {
    return !instance && name == stockName;
}

}  // namespace

HINSTANCE GetModuleHandleA(LPCSTR moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HINSTANCE>(&executableModule);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return IsStock(instance, name, IDI_APPLICATION) ? reinterpret_cast<HICON>(const_cast<char*>(name)) : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return IsStock(instance, name, IDC_ARROW) ? reinterpret_cast<HCURSOR>(const_cast<char*>(name)) : nullptr;
}

DWORD GetModuleFileNameA(HINSTANCE module, char* path, DWORD size) {
    if (module || !path || size == 0) return 0;
    std::vector<char> link(4096);
    ssize_t length = readlink("/proc/self/exe", link.data(), link.size());
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) return 0;
    if (static_cast<DWORD>(length) >= size) {
        std::memcpy(path, link.data(), size - 1);
        path[size - 1] = '\0';
        return size;
    }
    std::memcpy(path, link.data(), length);
    path[length] = '\0';
    return static_cast<DWORD>(length);
}
