#include "Win32.h"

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
