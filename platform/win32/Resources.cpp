/*
 * Supplies the module handle, the executable's path and a few stock objects. Handles are made from
 * addresses or from the stock name itself, so nothing is loaded and nothing needs to be released.
 * Requests for anything else get null or 0.
 */
#include "Win32.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WideText.h"

// The executable is the one module; the stock icon, cursor and black brush
// are the only resources. Their handles name them; SDL's default arrow is
// what shows.

namespace {

// Just the addresses of these two matter, as distinct non-null handles; their contents are not
// used.
char executableModule;
char blackBrush;

bool IsStock(HINSTANCE instance, LPCSTR name, LPCSTR stockName) {
    // The pointers are compared, not the text: stock names are small integers cast to pointers and
    // must not be read as strings.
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

DWORD GetModuleFileNameW(HINSTANCE module, WCHAR* path, DWORD size) {
    if (module || !path || size == 0) return 0;
    std::vector<char> link(4096);
    ssize_t length = readlink("/proc/self/exe", link.data(), link.size());
    // readlink cuts a long path without an error and adds no terminator, so a completely filled
    // buffer counts as a failure.
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) return 0;
    std::wstring whole = WideOf(std::string(link.data(), static_cast<size_t>(length)));
    if (whole.size() >= size) {
        // A short buffer gets a cut but terminated path, and the returned size tells the caller
        // so: "/bin/a" with size 5 stores "/bin" and returns 5.
        std::copy(whole.begin(), whole.begin() + (size - 1), path);
        path[size - 1] = L'\0';
        return size;
    }
    std::copy(whole.begin(), whole.end(), path);
    path[whole.size()] = L'\0';
    return static_cast<DWORD>(whole.size());
}

HGDIOBJ GetStockObject(int object) {
    return object == BLACK_BRUSH ? &blackBrush : nullptr;
}
