/*
 * Checks a Win32 layer that runs on SDL and Linux: windows and their messages, keys, focus,
 * display modes, cursor, faults and file paths. Most window tests use a class whose procedure
 * appends what it gets to the shared list received; a test clears that list, acts, and compares
 * what arrived. SDL events pushed at a window come out of PeekMessageA as Win32 messages and reach
 * the procedure through DispatchMessageA. Focus, display mode, cursor count and current folder
 * belong to the process, so what one test leaves behind can reach the next.
 */
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "Display.h"
#include "ExpectRaises.h"
#include "Messages.h"
#include "TempFolder.h"
#include "WindowFixture.h"

namespace {

// A window procedure of our own that records what reaches it.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Holds the messages of all recording windows in order of arrival. SetUp clears it, so an index
// such as received[3] is sound only while a single window has been made.
std::vector<Received> received;
// Keeps the value from the latest WM_NCCREATE; SetUp does not reset it.
void* creationParameter = nullptr;
// The message on which the procedure throws. Zero stands for none, which holds as long as nobody
// sends WM_NULL, whose number is 0.
UINT raisingMessage = 0;

// Records first and throws afterwards, so a message that raises is still in the list. The rest
// goes to DefWindowProcA, whose answer to WM_NCCREATE lets creation go on.
LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(Received{window, message, wParam, lParam});
    // lParam points to a CREATESTRUCTA for this message, so the cast must stay behind the check.
    if (message == WM_NCCREATE) creationParameter = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
    if (message == raisingMessage) throw Oru::Exception("procedure failed", "tests\\gl\\Win32StandInTest", 1);
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND window) {
    std::vector<UINT> messages;
    for (const Received& entry : received)
        if (entry.window == window) messages.push_back(entry.message);
    return messages;
}

std::vector<UINT> LastMessagesOf(HWND window, size_t count) {
    std::vector<UINT> messages = MessagesOf(window);
    // std::min keeps the start from running ahead of the first message: with 5 messages a count of
    // 3 skips 2, and a count of 9 returns all 5.
    return std::vector<UINT>(messages.end() - std::min(count, messages.size()), messages.end());
}

// Stores the name as a pointer, without copying the text, so it must live until the class is
// registered. Fields not set here stay zero.
WNDCLASSEXA ClassOf(const char* name, WNDPROC procedure) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    return windowClass;
}

// How many libraries the process has unloaded so far.
unsigned long long UnloadedLibraries() {
    unsigned long long unloaded = 0;
    // dlpi_subs is a counter for the whole process and is the same in each entry, so the first one
    // is enough and returning 1 ends the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* count) {
            *static_cast<unsigned long long*>(count) = info->dlpi_subs;
            return 1;
        },
        &unloaded);
    return unloaded;
}

// Gives each test a freshly registered "Recording" class and takes it down again. Windows have to
// go before the class, since UnregisterClassA refuses while one of them lives.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        raisingMessage = 0;
        WNDCLASSEXA windowClass = ClassOf("Recording", RecordingProcedure);
        // Fails if an earlier test left the class registered, for instance through a window that
        // survived it.
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
    }

    void TearDown() override {
        // Must come first: a test may have left WM_DESTROY here, and the loop below would then
        // throw out of TearDown.
        raisingMessage = 0;
        // Handles that a test already destroyed are still in the list, so this relies on
        // DestroyWindow simply refusing a dead handle.
        for (HWND window : windows) DestroyWindow(window);
        // The result is ignored because some tests unregister the class themselves.
        UnregisterClassA("Recording", GetModuleHandleA(nullptr));
    }

    // Returns null when creation is refused. When the procedure throws, the exception passes
    // through and no handle is stored.
    HWND Make(DWORD style = WS_CAPTION, void* parameter = nullptr) {
        HWND window = CreateWindowExA(0, "Recording", "stand-in", style, 10, 10, 200, 150, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), parameter);
        if (window) windows.push_back(window);
        return window;
    }

    std::vector<HWND> windows;
};

TEST_F(StandInTest, CreationSendsMinMaxInfoThenNcCreateWithTheParameter) {
    int owner = 0;
    HWND window = Make(WS_CAPTION, &owner);
    ASSERT_NE(window, nullptr);
    std::vector<UINT> expected = {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(MessagesOf(window), expected);
    EXPECT_EQ(creationParameter, &owner);
    // 200 x 150 outer, less the fixed frame (3) and the caption (23).
    EXPECT_EQ(LOWORD(received[3].lParam), 194);
    // Entry 3 is WM_SIZE, with the width in the low word and the height in the high word: 200 - 2
    // * 3 = 194 and 150 - 2 * 3 - 23 = 121.
    EXPECT_EQ(HIWORD(received[3].lParam), 121);
}

// Choosing a window's visual loads Mesa's driver on an X connection of its
// own and closes it again. The sanitizer build must keep the driver: once
// unloaded, its allocations look leaked at exit, whatever the test did.
TEST_F(StandInTest, MakingAnOpenGLWindowUnloadsNoLibraryInTheSanitizerBuild) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "libraries are kept loaded only in the sanitizer build";
#endif
    unsigned long long unloadedBefore = UnloadedLibraries();
    ASSERT_NE(Make(), nullptr);
    // The counter only grows, so equal values mean that nothing was unloaded in between.
    EXPECT_EQ(UnloadedLibraries(), unloadedBefore);
}

TEST_F(StandInTest, UserSlotHoldsAWholePointer) {
    HWND window = Make();
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
    // Uses both halves of the 64 bits: a slot cut to 32 bits would give back a different value.
    LONG_PTR wide = static_cast<LONG_PTR>(0x123456789ABCDEF0LL);
    // The call returns the previous value, which is 0 in a new window.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, wide), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), wide);
    DestroyWindow(window);
    // A destroyed window answers 0 and not the pointer it last held.
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0);
}

TEST_F(StandInTest, ClassNamesAreUniqueWithoutCaseAndOutliveNoWindow) {
    WNDCLASSEXA windowClass = ClassOf("RECORDING", RecordingProcedure);
    // The name differs from "Recording" in case alone, so it counts as taken.
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);
    windowClass.lpszClassName = "Other";
    // The free name "Other" leaves the wrong structure size as the one reason to refuse.
    windowClass.cbSize = 48;
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);

    HWND window = Make();
    // Refused because the window made above still uses the class.
    EXPECT_FALSE(UnregisterClassA("Recording", GetModuleHandleA(nullptr)));
    EXPECT_FALSE(UnregisterClassA("Unknown", GetModuleHandleA(nullptr)));
    EXPECT_EQ(CreateWindowExA(0, "Unknown", "", WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    DestroyWindow(window);
    // Works once the last window is gone. TearDown's own attempt then finds no class.
    EXPECT_TRUE(UnregisterClassA("Recording", GetModuleHandleA(nullptr)));
}

TEST_F(StandInTest, RefusedCreationGivesNoWindow) {
    // A procedure that answers every message, WM_NCCREATE too, with 0.
    WNDCLASSEXA refusing = ClassOf("Refusing", [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    ASSERT_NE(RegisterClassExA(&refusing), 0);
    EXPECT_EQ(CreateWindowExA(0, "Refusing", "", WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr), nullptr);
    // Succeeds only if the refused creation left no window counted against the class.
    EXPECT_TRUE(UnregisterClassA("Refusing", GetModuleHandleA(nullptr)));
}

TEST_F(StandInTest, ProcedureFailuresReachTheCallerAndTheWindowStillGoes) {
    // Set before Make, which still succeeds because creation sends no WM_DESTROY.
    raisingMessage = WM_DESTROY;
    HWND window = Make();
    ExpectRaises([&] { DestroyWindow(window); }, "procedure failed", "tests\\gl\\Win32StandInTest", 1);
    // No record is left for the handle, although the procedure threw in the middle of the
    // destruction.
    EXPECT_EQ(SdlWindowOf(window), nullptr);

    // This time the exception leaves CreateWindowExA itself, so the test gets no handle that it
    // could clean up with.
    raisingMessage = WM_NCCREATE;
    ExpectRaises([&] { Make(); }, "procedure failed", "tests\\gl\\Win32StandInTest", 1);
    // Neither failed window is left to keep the class alive.
    EXPECT_TRUE(UnregisterClassA("Recording", GetModuleHandleA(nullptr)));
}

TEST_F(StandInTest, PeekTakesOnlyTheMessagesOfTheWindowAsked) {
    HWND first = Make();
    HWND second = Make();
    PushWindowEvent(first, SDL_WINDOWEVENT_CLOSE);
    PushWindowEvent(second, SDL_WINDOWEVENT_CLOSE);
    PostQuitMessage(7);

    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, first, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, first);
    EXPECT_EQ(message.message, WM_CLOSE);
    // The other window's close and the quit are both waiting, yet a query for first must report
    // neither.
    EXPECT_FALSE(PeekMessageA(&message, first, 0, 0, PM_REMOVE));

    // The thread-wide query sees the other window's message before the quit.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, second);
    // PM_NOREMOVE leaves the quit waiting, which the next lines need.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    // A second quit replaces the waiting one instead of queueing behind it: the code taken is 9,
    // not 7, and nothing is left afterwards.
    PostQuitMessage(9);
    EXPECT_EQ(TakeQuitCode(), 9);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(StandInTest, DispatchRunsTheProcedureAndDestroyDropsQueuedMessages) {
    HWND window = Make();
    PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, window, 0, 0, PM_REMOVE));
    // Drops the messages of the creation, so the count below covers the dispatch alone.
    received.clear();
    DispatchMessageA(&message);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_SIZE);
    // WM_SIZE packs the height above the width: 200 * 65536 + 300 = 13107500.
    EXPECT_EQ(received[0].lParam, (200 << 16) | 300);

    PushWindowEvent(window, SDL_WINDOWEVENT_MOVED, 5, 6);
    // Peeks without taking, so that the move is known to be waiting when the window is destroyed.
    ASSERT_TRUE(PeekMessageA(&message, window, 0, 0, PM_NOREMOVE));
    DestroyWindow(window);
    // Asks for the whole thread, so a message left over from the dead window would be found.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(StandInTest, KeysBecomeMessagesForTheFocusWindow) {
    HWND window = Make();
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(window);
    // A null window makes the event's window ID 0, so the key can find its target only through the
    // focus set above.
    PushKey(nullptr, SDLK_a, true);
    PushKey(nullptr, SDLK_a, false);

    MSG message;
    // The range from WM_KEYDOWN to WM_CHAR also covers WM_KEYUP, which lies between them, and
    // keeps out other messages of the window.
    ASSERT_TRUE(PeekMessageA(&message, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    // The virtual key of a letter is its capital, whatever the SDL key code says; the small letter
    // comes later with WM_CHAR.
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(message.lParam, 1);
    // Posts the WM_CHAR, which must come out ahead of the release that was pushed earlier.
    EXPECT_TRUE(TranslateMessage(&message));
    ASSERT_TRUE(PeekMessageA(&message, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(message.message, WM_CHAR);
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('a'));
    ASSERT_TRUE(PeekMessageA(&message, window, WM_KEYDOWN, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYUP);
    // Bits 31 and 30 say that the key is going up and was down before; the 1 is the repeat count.
    EXPECT_EQ(message.lParam, static_cast<LPARAM>(0xC0000001u));
    EXPECT_FALSE(TranslateMessage(&message));
}

TEST_F(StandInTest, AsyncEscapeSeesPressesWithoutPumping) {
    HWND window = Make();
    PushKey(window, SDLK_ESCAPE, true);
    // The top bit tells that the key is down now, the lowest that it was pressed since the last
    // query. Reading clears the lowest bit, so the state is kept in a variable to test both.
    SHORT state = GetAsyncKeyState(VK_ESCAPE);
    EXPECT_TRUE(state & 0x8000);
    EXPECT_TRUE(state & 1);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 1, 0);

    PushKey(window, SDLK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);

    // Pressed and released between two queries: still reported once.
    PushKey(window, SDLK_ESCAPE, true);
    PushKey(window, SDLK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    // Lies beyond the range of virtual keys and must give 0 instead of reading past a key table.
    EXPECT_EQ(GetAsyncKeyState(0x1000), 0);
}

TEST_F(StandInTest, SetFocusMovesTheKeyboardFocus) {
    HWND first = Make();
    HWND second = Make();
    ShowWindow(first, SW_SHOWNORMAL);
    SetFocus(first);
    // Showing a window makes SDL focus it when no window manager runs.
    ShowWindow(second, SW_SHOWNORMAL);
    received.clear();
    // Must change nothing, since first still holds the Win32 focus: a WM_SETFOCUS sent here would
    // be a third entry in the list compared below.
    SetFocus(first);
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(SetFocus(first), second);
    std::vector<UINT> firstMessages = {WM_KILLFOCUS, WM_SETFOCUS};
    EXPECT_EQ(MessagesOf(first), firstMessages);

    SDL_Window* wanted = SdlWindowOf(first);
    MSG message;
    // The X server reports the focus change asynchronously, late on a busy
    // machine; the wait ends as soon as it comes.
    for (int attempt = 0; attempt < 1000 && SDL_GetKeyboardFocus() != wanted; ++attempt) {
        SDL_Delay(10);
        // Called to let SDL take in the X server's events; the messages it removes are thrown
        // away. With the 10 ms delay the loop gives up after about ten seconds.
        PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    }
    EXPECT_EQ(SDL_GetKeyboardFocus(), wanted);
}

// The program in front or not, as Win32 tells it: WM_ACTIVATEAPP when the
// focus leaves the window in front and when it comes back.
TEST_F(StandInTest, ActivationFollowsTheFocusOfTheProgramsWindow) {
    HWND window = Make();
    ShowWindow(window, SW_SHOWNORMAL);
    received.clear();
    EXPECT_TRUE(SetForegroundWindow(window));
    // Repeated on purpose: a window already in front gets no second WM_ACTIVATEAPP, so one TRUE is
    // expected below.
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    // The X server's own report of that focus comes late on a busy machine,
    // and must not come after the events made up below.
    MSG message;
    for (int attempt = 0; attempt < 1000 && SDL_GetKeyboardFocus() != SdlWindowOf(window); ++attempt) {
        SDL_Delay(10);
        // Takes in events as it waits but leaves the messages queued for the dispatch loop below.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    // Walks the list anew on each call, so later calls include the earlier activations.
    auto activations = [&] {
        std::vector<WPARAM> seen;
        for (const Received& entry : received)
            if (entry.window == window && entry.message == WM_ACTIVATEAPP) seen.push_back(entry.wParam);
        return seen;
    };
    EXPECT_EQ(activations(), std::vector<WPARAM>{TRUE});

    auto dispatch = [&] {
        while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    };
    // A made-up event: the real focus stays where it is, and only the layer's handling of the
    // report is tested.
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    dispatch();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    dispatch();
    EXPECT_EQ(GetForegroundWindow(), window);
    // TRUE from SetForegroundWindow, FALSE from the lost focus, TRUE from the regained one.
    EXPECT_EQ(activations(), (std::vector<WPARAM>{TRUE, FALSE, TRUE}));
    DestroyWindow(window);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(StandInTest, MinimisedWhateverTheWindowManagerAndRestored) {
    HWND window = Make();
    ShowWindow(window, SW_SHOWNORMAL);
    received.clear();
    SendClientArea(window);
    // Remembers the size sent before minimising, for comparison after the restore; at() throws if
    // nothing was recorded.
    LPARAM clientSize = received.at(0).lParam;
    // ShowWindow tells whether the window was visible before, not whether the call worked.
    EXPECT_TRUE(ShowWindow(window, SW_SHOWMINNOACTIVE));
    EXPECT_TRUE(IsIconic(window));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().message, WM_SIZE);
    // wParam is what tells a minimised window's WM_SIZE from an ordinary one.
    EXPECT_EQ(received.back().wParam, SIZE_MINIMIZED);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_TRUE(ShowWindow(window, SW_RESTORE));
    EXPECT_FALSE(IsIconic(window));
    std::vector<UINT> expected = {WM_SIZE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(LastMessagesOf(window, 3), expected);
    // The restore ends with WM_SIZE and WM_MOVE, so the second entry from the end carries the
    // restored size.
    EXPECT_EQ(received[received.size() - 2].lParam, clientSize);
}

TEST_F(StandInTest, ShowWindowAndTitleGoThroughTheProcedure) {
    HWND window = Make();
    // False because the window was hidden until now; the next call returns true for the opposite
    // reason.
    EXPECT_FALSE(ShowWindow(window, SW_SHOWNORMAL));
    EXPECT_TRUE(SDL_GetWindowFlags(SdlWindowOf(window)) & SDL_WINDOW_SHOWN);
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(SDL_GetWindowFlags(SdlWindowOf(window)) & SDL_WINDOW_SHOWN);
    EXPECT_TRUE(SetWindowTextA(window, "titled"));
    EXPECT_STREQ(SDL_GetWindowTitle(SdlWindowOf(window)), "titled");
    std::vector<UINT> expected = {WM_SHOWWINDOW, WM_SHOWWINDOW, WM_SETTEXT};
    // Compares the tail alone, so the creation messages do not matter, but an extra message
    // between these three would fail.
    EXPECT_EQ(LastMessagesOf(window, 3), expected);
}

TEST_F(StandInTest, DefaultHandlingOfCloseDestroysTheWindow) {
    HWND window = Make();
    // Calls the default handling directly, so WM_CLOSE itself is not recorded; the two messages
    // below come from the destruction it causes, before the call returns.
    EXPECT_EQ(DefWindowProcA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(SdlWindowOf(window), nullptr);
    std::vector<UINT> expected = {WM_DESTROY, WM_NCDESTROY};
    EXPECT_EQ(LastMessagesOf(window, 2), expected);
}

TEST(StandInGeometryTest, AdjustWindowRectAddsTheFrameOfTheStyle) {
    // The outer rectangle expected around a client area of 640 x 480 at the origin.
    struct Case {
        DWORD style;
        RECT outer;
    };
    const Case cases[] = {
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {-3, -26, 643, 483}},
        {WS_OVERLAPPEDWINDOW, {-4, -27, 644, 484}},
        {WS_POPUP, {0, 0, 640, 480}},
        {WS_POPUP | WS_BORDER, {-1, -1, 641, 481}},
    };
    for (const Case& c : cases) {
        RECT rect = {0, 0, 640, 480};
        // Grows the rectangle in place. A fixed frame adds 3 on each side and the caption 23 at
        // the top, giving -3 and -26; the sizing frame adds 4, giving -4 and -27; a plain border
        // adds 1.
        EXPECT_TRUE(AdjustWindowRect(&rect, c.style, FALSE));
        EXPECT_EQ(rect.left, c.outer.left) << std::hex << c.style;
        EXPECT_EQ(rect.top, c.outer.top) << std::hex << c.style;
        EXPECT_EQ(rect.right, c.outer.right) << std::hex << c.style;
        EXPECT_EQ(rect.bottom, c.outer.bottom) << std::hex << c.style;
    }
}

TEST(StandInDisplayTest, OnlyAModeOfTheDisplayItselfIsTaken) {
    struct Case {
        DWORD width;
        DWORD height;
        DWORD bits;
        bool taken;
    };
    // The virtual display has one mode: 1280 x 720, 24 colour bits in 4 bytes.
    const Case cases[] = {
        {1280, 720, 32, true}, {1280, 720, 24, false}, {1280, 720, 16, false},
        {1000, 700, 32, false}, {1920, 1080, 32, false},
    };
    for (const Case& c : cases) {
        DEVMODEA mode = {};
        mode.dmSize = sizeof(DEVMODEA);
        mode.dmPelsWidth = c.width;
        mode.dmPelsHeight = c.height;
        mode.dmBitsPerPel = c.bits;
        // Names the members of the mode that count; the others stay zero.
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
        // A mode is matched by the bits a pixel takes up, so 32 is accepted and 24 is not, though
        // 24 of them hold colour.
        EXPECT_EQ(result == DISP_CHANGE_SUCCESSFUL, c.taken) << c.width << "x" << c.height << "x" << c.bits;
    }
    // A null mode is an error together with CDS_FULLSCREEN; with flags of 0 it gives back the
    // desktop's mode, as a later test shows.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, CDS_FULLSCREEN), DISP_CHANGE_BADPARAM);
}

// Run in a fresh process, so that SDL starts there without a display.
TEST(StandInDisplayTest, WithoutAnyDisplayOnlyWindowedRenderingWorks) {
    // The threadsafe style starts the test program again for the child instead of continuing from
    // a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent sees just the child's exit code and error output, so the child prints both
    // results: first the failure text, then the pixel, which the clear to (1, 0, 1) makes 255 0
    // 255.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            Window fullscreen;
            try {
                // The exception is caught so that the child goes on to the windowed half.
                fullscreen.Create("no display", true, 1280, 720, productionStyle);
            } catch (const Oru::Exception& error) {
                std::fprintf(stderr, "%s\n", error.GetMessageText().GetData());
            }
            UnregisterClassA("Class", GetModuleHandleA(nullptr));
            GLubyte pixel[4] = {};
            {
                GLWindow windowed("offscreen", false, 64, 32, productionStyle);
                glClearColor(1, 0, 1, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            }
            std::fprintf(stderr, "pixel %d %d %d\n", pixel[0], pixel[1], pixel[2]);
            // Ends without exit-time checks: Mesa's EGL driver, used only
            // without a display, leaves allocations of its own behind.
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "Could not create fullscreen window\n(.|\n)*pixel 255 0 255");
}

TEST(StandInCursorTest, ShowCursorCountsLikeWin32) {
    // The count starts at 0 and the cursor shows while it is 0 or more, so two hides need two
    // shows.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Back at 0, which leaves the count balanced for whatever runs next in this process.
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace

namespace {

// The desktop's own mode back while the fullscreen window is still open:
// the window leaves fullscreen, and no window made later takes the mode.
TEST(StandInDisplayTest, ANullModeGivesTheDisplayBackItsOwnMode) {
    ProbeWindow window;
    window.Create("hi mom", true, 1280, 720, productionStyle);
    // Without this the check after the mode change could pass on a window that was never
    // fullscreen.
    ASSERT_TRUE(SDL_GetWindowFlags(SdlWindowOf(window.Handle())) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_FALSE(SDL_GetWindowFlags(SdlWindowOf(window.Handle())) & SDL_WINDOW_FULLSCREEN);
    // No chosen mode is left for a window made later to take.
    EXPECT_EQ(ChosenDisplayMode(), nullptr);
    window.Destroy();
    // The cursor count outlives the window, and StandInCursorTest expects to start from 0.
    ShowCursor(TRUE);
}

// The show's mode back after the desktop's own: the popup that covers the
// display at that size is fullscreen again, where it stands.
TEST(StandInDisplayTest, TheModeComesBackToTheWindowThatCoversTheDisplay) {
    ProbeWindow window;
    window.Create("hi mom", true, 1280, 720, productionStyle);
    // Fetched once, since the same SDL window has to stay in place through both mode changes.
    SDL_Window* sdlWindow = SdlWindowOf(window.Handle());
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    // The window has to have left fullscreen first, or its return below would prove nothing.
    ASSERT_FALSE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    DEVMODEA mode = {};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmPelsWidth = 1280;
    mode.dmPelsHeight = 720;
    mode.dmBitsPerPel = 32;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    window.Destroy();
    // Gives the mode back after the window is gone, so that no later window takes it.
    ChangeDisplaySettingsA(nullptr, 0);
    ShowCursor(TRUE);
}

// A fault reaches the filter as the structured exception Windows raises,
// with the faulting instruction; once the filter returns, the fault ends
// the process as it would have.
TEST(StandInFaultTest, AFaultReachesTheFilterAndThenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child writes to address 16, which is not mapped; volatile keeps the store from being
    // dropped. C0000005 is the Win32 code for an access violation, and the parent still expects
    // death by SIGSEGV after the filter has returned.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* fault) -> LONG {
                std::fprintf(stderr, "code %08X address %s\n", static_cast<unsigned>(fault->ExceptionRecord->ExceptionCode),
                             fault->ExceptionRecord->ExceptionAddress ? "given" : "none");
                return EXCEPTION_EXECUTE_HANDLER;
            });
            volatile uintptr_t unmapped = 16;
            *reinterpret_cast<volatile int*>(unmapped) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "code C0000005 address given");
    EXPECT_EXIT(TerminateProcess(GetCurrentProcess(), 7), ::testing::ExitedWithCode(7), "");
    // 42 is no handle of this process. If the call acted on it all the same, the test program
    // itself would end here.
    EXPECT_FALSE(TerminateProcess(reinterpret_cast<HANDLE>(static_cast<intptr_t>(42)), 7));
}

TEST(StandInFilesTest, TheExecutablesPathIsCutToTheBufferLikeWin32s) {
    WCHAR whole[4096] = {};
    DWORD length = GetModuleFileNameW(nullptr, whole, 4096);
    // Makes sure that the buffer of 5 below is too small for the path.
    ASSERT_GT(length, 5u);
    // The build's path is ASCII: each byte is one character.
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(std::wstring(whole), std::wstring(expected.begin(), expected.end()));
    // Filled with x, so a cell left unwritten or a missing terminator shows in the comparison.
    WCHAR cut[5] = {L'x', L'x', L'x', L'x', L'x'};
    // A return value equal to the buffer size signals a cut: 4 characters and the terminating zero
    // fit.
    EXPECT_EQ(GetModuleFileNameW(nullptr, cut, 5), 5u);
    EXPECT_EQ(std::wstring(cut), std::wstring(whole, 4));
    // No room for the terminating zero is a cut path too.
    std::vector<WCHAR> exact(length);
    // The buffer is one short of length + 1, so the last character gives way to the zero.
    EXPECT_EQ(GetModuleFileNameW(nullptr, exact.data(), length), length);
    EXPECT_EQ(std::wstring(exact.data()), std::wstring(whole, length - 1));
    // Only the executable is a module here.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HINSTANCE>(&length), whole, 4096), 0u);
}

TEST(StandInFilesTest, AttributesTellFoldersFromFilesAndMissingPaths) {
    TempFolder folder;
    std::string file = folder.Write("file", "bytes");
    // Widens byte by byte, which is right only while the temporary path is ASCII.
    std::wstring path(folder.Path().begin(), folder.Path().end());
    EXPECT_EQ(GetFileAttributesW(path.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // A plain file gives 0 here. INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too,
    // so callers must compare with it before they test bits.
    EXPECT_EQ(GetFileAttributesW((path + L"file").c_str()), 0u);
    EXPECT_EQ(GetFileAttributesW((path + L"missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Wide paths reach the file system as its UTF-8 bytes, and a byte that is
// no part of UTF-8 text comes back as the same byte: any folder can be
// found, entered and named again.
TEST(StandInFilesTest, WidePathsNameEveryFolderByItsBytes) {
    struct Case {
        const char* bytes;
        const wchar_t* wide;
    };
    // Valid UTF-8 becomes its code points, C3 A9 giving U+00E9. A byte that fits no sequence
    // becomes 0xDC00 plus the byte, so E9 gives U+DCE9 and can be turned back.
    const Case cases[] = {
        {"ascii", L"ascii"},
        {"caf\xC3\xA9", L"caf\u00E9"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", L"\u65E5\u672C\u8A9E"},
        {"\xF0\x9F\x8E\xB5", L"\U0001F3B5"},
        // Latin-1 bytes, and a lone lead byte at the end.
        {"caf\xE9 \xC3", L"caf\xDCE9 \xDCC3"},
    };
    TempFolder root;
    // The current folder belongs to the whole process, so it is saved here and restored after the
    // loop, before root goes out of scope.
    std::filesystem::path before = std::filesystem::current_path();
    std::wstring rootWide(root.Path().begin(), root.Path().end());
    for (const Case& c : cases) {
        // Made from the raw bytes, without the conversion under test.
        ASSERT_EQ(mkdir((root.Path() + c.bytes).c_str(), 0700), 0) << c.bytes;
        std::wstring folder = rootWide + c.wide;
        EXPECT_EQ(GetFileAttributesW(folder.c_str()), FILE_ATTRIBUTE_DIRECTORY) << c.bytes;
        ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str())) << c.bytes;
        char bytes[4096] = {};
        // Reads the folder back as bytes, so that an error made the same way in both wide calls
        // cannot hide.
        ASSERT_NE(getcwd(bytes, sizeof bytes), nullptr);
        EXPECT_EQ(std::string(bytes), root.Path() + c.bytes);
        // A size of 0 asks for the room needed, terminating zero included; a successful call below
        // returns the length without it.
        DWORD needed = GetCurrentDirectoryW(0, nullptr);
        EXPECT_EQ(needed, folder.size() + 1) << c.bytes;
        std::vector<WCHAR> got(needed);
        EXPECT_EQ(GetCurrentDirectoryW(needed, got.data()), folder.size()) << c.bytes;
        EXPECT_EQ(std::wstring(got.data()), folder) << c.bytes;
        // One character short of the terminating zero asks for more.
        EXPECT_EQ(GetCurrentDirectoryW(needed - 1, got.data()), needed) << c.bytes;
    }
    std::filesystem::current_path(before);
}

}  // namespace
