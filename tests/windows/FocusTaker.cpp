// Does what a user does with Alt+Tab while the show plays: brings a window of
// another program to the front, types Escape into it, stays SECONDS_AWAY
// more, and goes back to the show. Writes what it saw on the way to FACTS_FILE, one line
// each (a program started in a Wine desktop has no stdout to print to):
//   away: screen WIDTHxHEIGHT, show minimised yes|no, Escape typed here yes|no
//   back: screen WIDTHxHEIGHT, show minimised yes|no
// Run under the same Wine as the show.
//
// Usage: focus_taker TITLE SECONDS_AWAY FACTS_FILE
// Exits 0 when the show's window came and both lines were written, 1 when no
// window titled TITLE came within a minute or the file cannot be written.

#include <Win32.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool escapeTyped = false;

LRESULT CALLBACK TakerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) escapeTyped = true;
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TakerProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FocusTaker";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "FocusTaker", "another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Handles this program's messages until `done` holds, or for `milliseconds`.
template <typename Condition>
void PumpUntil(Condition done, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

void Pump(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

void TypeEscape() {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: focus_taker TITLE SECONDS_AWAY FACTS_FILE\n");
        return 2;
    }
    FILE* facts = std::fopen(argv[3], "w");
    if (!facts) {
        std::fprintf(stderr, "focus_taker: cannot write %s\n", argv[3]);
        return 1;
    }
    HWND show = nullptr;
    for (int waited = 0; !(show = FindWindowA(nullptr, argv[1])) && waited < 600; ++waited) Sleep(100);
    if (!show) {
        std::fprintf(stderr, "focus_taker: no window \"%s\"\n", argv[1]);
        std::fclose(facts);
        return 1;
    }
    // The show gives way when it next handles its messages, which it does
    // not while it loads: it gets ten seconds, and the display's mode half
    // a second more. The Escape typed then is this program's.
    Sleep(2000);
    HWND own = MakeWindow();
    SetForegroundWindow(own);
    SetFocus(own);
    PumpUntil([show] { return IsIconic(show) != FALSE; }, 10000);
    Pump(500);
    TypeEscape();
    Pump(static_cast<DWORD>(std::atof(argv[2]) * 1000.0));
    std::fprintf(facts, "away: screen %dx%d, show minimised %s, Escape typed here %s\n", GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), YesNo(IsIconic(show)), YesNo(escapeTyped));
    SetForegroundWindow(show);
    PumpUntil([show] { return !IsIconic(show); }, 10000);
    Pump(500);
    std::fprintf(facts, "back: screen %dx%d, show minimised %s\n", GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), YesNo(IsIconic(show)));
    DestroyWindow(own);
    return std::fclose(facts) == 0 ? 0 : 1;
}
