/*
 * Keeps the registered window classes in one map under their lower-cased names, so that
 * registration, lookup and removal agree whatever the case. A name can be registered once at a
 * time, and is freed only by the instance that registered it, after the class has no windows left.
 */
#include "Classes.h"

#include <cctype>
#include <map>

#include "WindowTable.h"

namespace {

std::map<std::string, WindowClass> classes;
ATOM nextAtom = 0xC000;

std::string ClassKey(LPCSTR name) {
    std::string key(name);
    for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return key;
}

}  // namespace

const WindowClass* FindWindowClass(LPCSTR name) {
    if (!name) return nullptr;
    auto found = classes.find(ClassKey(name));
    return found == classes.end() ? nullptr : &found->second;
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXA) || !windowClass->lpfnWndProc ||
        !windowClass->lpszClassName || windowClass->lpszClassName[0] == 0)
        return 0;
    std::string key = ClassKey(windowClass->lpszClassName);
    if (classes.count(key)) return 0;
    classes[key] = WindowClass{key, windowClass->lpfnWndProc, windowClass->hInstance, windowClass->hbrBackground};
    ATOM atom = nextAtom;
    // Atoms run from 0xC000 to 0xFFFF, then start over at 0xC000.
    nextAtom = nextAtom == 0xFFFF ? 0xC000 : nextAtom + 1;
    return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    const WindowClass* windowClass = FindWindowClass(className);
    if (!windowClass || windowClass->instance != instance || ClassHasWindows(windowClass->key)) return FALSE;
    // Copied first, since erasing destroys the record that holds the key.
    std::string key = windowClass->key;
    classes.erase(key);
    return TRUE;
}
