// Waits for a top-level window with the given caption (a message box),
// prints the text it shows on stdout, exactly, and presses its OK button.
// Run under the same Wine as the program that shows the box.
//
// Usage: message_box_reader CAPTION SECONDS [SCREEN_FILE]
// With SCREEN_FILE, also writes there the screen's size while the box showed,
// "screen WIDTHxHEIGHT".
// Exits 0 when a box came and was dismissed, 1 when none came in time.

#include <Win32.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::string TextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

// The box's message is its longest static text; the icon is a static
// control without text.
BOOL CALLBACK KeepLongestStatic(HWND child, LPARAM found) {
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    std::string& longest = *reinterpret_cast<std::string*>(found);
    if (lstrcmpiA(className, "Static") == 0) {
        std::string text = TextOf(child);
        if (text.size() > longest.size()) longest = text;
    }
    return TRUE;
}

bool WriteScreenSize(const char* path) {
    FILE* facts = std::fopen(path, "w");
    if (!facts) return false;
    std::fprintf(facts, "screen %dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return std::fclose(facts) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: message_box_reader CAPTION SECONDS [SCREEN_FILE]\n");
        return 2;
    }
    DWORD waitMs = static_cast<DWORD>(std::atof(argv[2]) * 1000.0);
    DWORD start = GetTickCount();
    HWND box = nullptr;
    while (!(box = FindWindowA(nullptr, argv[1])) && GetTickCount() - start < waitMs) Sleep(100);
    if (!box) {
        std::fprintf(stderr, "message_box_reader: no window \"%s\" in %s s\n", argv[1], argv[2]);
        return 1;
    }
    // Its controls may still be coming.
    Sleep(500);
    if (argc == 4 && !WriteScreenSize(argv[3])) std::fprintf(stderr, "message_box_reader: cannot write %s\n", argv[3]);
    std::string text;
    EnumChildWindows(box, KeepLongestStatic, reinterpret_cast<LPARAM>(&text));
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}
