#pragma once

#include <string>

#include "Win32.h"

struct WindowClass {
    std::string key;  // the name in lower case: class names ignore case
    WNDPROC procedure;
    HINSTANCE instance;
    HBRUSH background;
};

// The registered class of that name, or null.
const WindowClass* FindWindowClass(LPCSTR name);
