/*
 * Drives windows through creation, events, resizing and destruction, comparing what the object
 * stores with what its SDL window reports. Events are only queued by PushWindowEvent and PushKey;
 * the object sees them when Update runs, so each check follows an Update. The window class is
 * shared by the whole process, so a test that leaves it registered after a failed Create
 * unregisters it itself. Failures are checked by message, source name and line number, so moving
 * the raising lines in the engine means changing the numbers here.
 */
#include <cmath>

#include "ExpectRaises.h"
#include "RaisingWindow.h"
#include "WindowFixture.h"

namespace {

// Gives each test a newly opened 320 x 240 window. The object dies with the fixture, so a test may
// destroy the window early or leave it open.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.Create("window test", false, 320, 240, productionStyle);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // handle without checking it.
        ASSERT_TRUE(window.IsOpen());
    }

    ProbeWindow window;
};

TEST_F(WindowTest, OpensShownWithTheClientSizeAsked) {
    SDL_Window* sdlWindow = SdlWindowOf(window.Handle());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_EQ(window.GetWidth(), 320);
    EXPECT_EQ(window.GetHeight(), 240);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "window test");
}

TEST_F(WindowTest, GetsTheKeyboardFocus) {
    SDL_Window* sdlWindow = SdlWindowOf(window.Handle());
    // The X server reports the focus change asynchronously, late on a busy
    // machine; the wait ends as soon as it comes.
    for (int attempt = 0; attempt < 1000 && SDL_GetKeyboardFocus() != sdlWindow; ++attempt) {
        SDL_Delay(10);
        window.Update();
    }
    EXPECT_EQ(SDL_GetKeyboardFocus(), sdlWindow);
}

// The first window holds the class registration, so the second Create fails before it makes a
// window. Destroying the first frees the class, and the same object that failed can then be
// created.
TEST_F(WindowTest, SecondCreateFailsWhileTheClassExists) {
    Window second;
    ExpectRaises([&] { second.Create("second", false, 100, 100, productionStyle); },
                  "Could not register window class", "src\\Window", 44);
    EXPECT_FALSE(second.IsOpen());

    window.Destroy();
    second.Create("second", false, 100, 100, productionStyle);
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(WindowTest, CloseRequestPostsQuit18AndLeavesTheWindowOpen) {
    // Nothing may be queued beforehand, or the checks below could pass on an older quit message.
    EXPECT_FALSE(QuitRequested());
    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_CLOSE);
    window.Update();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_NE(SdlWindowOf(window.Handle()), nullptr);

    // The window's pump leaves the quit message for the thread's reader.
    window.Update();
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(QuitRequested()) << "the quit message should stay queued";
    // Taking the message removes it, unlike QuitRequested, so the second take finds nothing and
    // gives -1.
    EXPECT_EQ(TakeQuitCode(), 18);
    EXPECT_EQ(TakeQuitCode(), -1);
}

// A move message packs x and y into 16 bits each. Read without sign, -100 would come back as 65436
// and -50 as 65486; 30000 still fits the positive range, which ends at 32767.
TEST_F(WindowTest, MoveStoresTheClientCornerAsSignedHalves) {
    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_MOVED, -100, -50);
    window.Update();
    EXPECT_EQ(window.X(), -100);
    EXPECT_EQ(window.Y(), -50);

    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_MOVED, 40, 30000);
    window.Update();
    EXPECT_EQ(window.X(), 40);
    EXPECT_EQ(window.Y(), 30000);
}

TEST_F(WindowTest, SizeFollowsResizeMinimiseAndRestore) {
    // The pushed event only claims a new size; the SDL window itself stays 320 x 240, which is why
    // the restore below brings back that size and not 640 x 480.
    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
    window.Update();
    EXPECT_EQ(window.GetWidth(), 640);
    EXPECT_EQ(window.GetHeight(), 480);
    EXPECT_FLOAT_EQ(window.GetAspectRatio(), 640.0f / 480.0f);

    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_MINIMIZED);
    window.Update();
    EXPECT_EQ(window.GetWidth(), 0);
    EXPECT_EQ(window.GetHeight(), 0);
    // Both sides are 0 by now, and 0 / 0 in floating point is not-a-number, so callers must expect
    // that while the window is minimised.
    EXPECT_TRUE(std::isnan(window.GetAspectRatio()));

    // Restoring reports the size the SDL window really has.
    PushWindowEvent(window.Handle(), SDL_WINDOWEVENT_RESTORED);
    window.Update();
    EXPECT_EQ(window.GetWidth(), 320);
    EXPECT_EQ(window.GetHeight(), 240);
}

TEST_F(WindowTest, SetTitleActsOnlyWhileOpen) {
    window.SetTitle("renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(SdlWindowOf(window.Handle())), "renamed");
    EXPECT_EQ(window.handled.back(), WM_SETTEXT);

    window.Destroy();
    // Destroy has logged messages of its own, so the log is emptied to show that SetTitle adds
    // none.
    window.handled.clear();
    window.SetTitle("closed");
    EXPECT_TRUE(window.handled.empty());

    ProbeWindow neverOpened;
    neverOpened.SetTitle("never");
    EXPECT_TRUE(neverOpened.handled.empty());
}

// The SDL window and the stored size must both have changed when Resize returns; no Update is
// needed in between.
TEST_F(WindowTest, ResizeMovesTheWindowToTheNewClientSize) {
    window.Resize(400, 300);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SdlWindowOf(window.Handle()), &width, &height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_EQ(window.GetWidth(), 400);
    EXPECT_EQ(window.GetHeight(), 300);
}

// Without a window there is nothing to move, but the size is still kept, whether the window was
// destroyed or never opened.
TEST_F(WindowTest, ResizeStoresTheSizeOnAClosedWindow) {
    window.Destroy();
    window.Resize(123, 45);
    EXPECT_EQ(window.GetWidth(), 123);
    EXPECT_EQ(window.GetHeight(), 45);

    ProbeWindow neverOpened;
    neverOpened.Resize(7, 9);
    EXPECT_EQ(neverOpened.GetWidth(), 7);
    EXPECT_EQ(neverOpened.GetHeight(), 9);
}

TEST_F(WindowTest, DestroyClosesAndASecondDestroyDoesNothing) {
    // The handle is copied first, since the lookup after Destroy has to ask about the old window.
    HWND handle = window.Handle();
    window.Destroy();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(SdlWindowOf(handle), nullptr);
    EXPECT_EQ(window.handled.back(), WM_NCDESTROY);
    window.handled.clear();
    window.Destroy();
    EXPECT_TRUE(window.handled.empty());
}

// The key press waits in the queue until Update hands it to the handler, which raises there. The
// failure must leave through Update itself and must not close the window.
TEST(WindowFailureTest, HandlerFailureDuringUpdateReachesTheCaller) {
    RaisingWindow window(WM_KEYDOWN);
    window.Create("raising", false, 200, 100, productionStyle);
    PushKey(window.Handle(), SDLK_a, true);
    ExpectRaises([&] { window.Update(); }, "handler failed", "tests\\support\\RaisingWindow", 1);
    EXPECT_TRUE(window.IsOpen());
}

// WM_CREATE is handled while Create is still running, so the failure has to leave through Create,
// with the half-made window already gone. Unregistering the class at the end also clears it for
// later tests.
TEST(WindowFailureTest, HandlerFailureDuringCreateReachesTheCallerAndLeavesNoWindow) {
    RaisingWindow window(WM_CREATE);
    ExpectRaises([&] { window.Create("raising", false, 200, 100, productionStyle); }, "handler failed",
                 "tests\\support\\RaisingWindow", 1);
    EXPECT_FALSE(window.IsOpen());
    // The class is still registered, but no window of it is left.
    EXPECT_TRUE(UnregisterClassA("Class", GetModuleHandleA(nullptr)));
}

// The procedure keeps the failure and answers; the engine raises it once the
// call that ran the procedure has returned.
TEST(WindowFailureTest, MessageForAWindowWithoutObjectFails) {
    EXPECT_EQ(Window::WindowProc(nullptr, WM_SIZE, 0, 0), 0);
    ExpectRaises([] { Window::RaiseKeptFailure(); }, "Window event handler invoked without a window handle",
                 "src\\Window", 172);
    CREATESTRUCTA creation = {};
    // The creation data is all zero, so it carries no object to attach. FALSE is the answer that
    // refuses the creation of a window.
    EXPECT_EQ(Window::WindowProc(nullptr, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&creation)), FALSE);
    ExpectRaises([] { Window::RaiseKeptFailure(); }, "Window event handler invoked without a window handle",
                 "src\\Window", 172);
    // Raising a kept failure also clears it, so a further call has nothing to throw.
    EXPECT_NO_THROW(Window::RaiseKeptFailure());
    // WM_GETMINMAXINFO arrives before any object is attached and is answered.
    MINMAXINFO limits = {};
    EXPECT_EQ(Window::WindowProc(nullptr, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
}

TEST(FullscreenWindowTest, ModeTheDisplayCannotTakeFailsAndKeepsTheClass) {
    // The virtual display offers 1280 x 720 only.
    Window window;
    ExpectRaises([&] { window.Create("too small", true, 1000, 700, productionStyle); },
                  "Could not create fullscreen window", "src\\Window", 54);
    EXPECT_FALSE(window.IsOpen());
    // The class was registered before the fullscreen window failed and stays so. Even a plain
    // windowed Create therefore stops at the registration, with a different message and line than
    // the first failure.
    ExpectRaises([&] { window.Create("again", false, 100, 100, productionStyle); },
                  "Could not register window class", "src\\Window", 44);
    EXPECT_TRUE(UnregisterClassA("Class", GetModuleHandleA(nullptr)));
}

// Fullscreen must take the display's one mode at 4 bytes per pixel, put the client corner at 0, 0
// and hide the cursor.
TEST(FullscreenWindowTest, CoversTheDisplayWithTheCursorHidden) {
    ProbeWindow window;
    window.Create("hi mom", true, 1280, 720, productionStyle);
    ASSERT_TRUE(window.IsOpen());
    SDL_Window* sdlWindow = SdlWindowOf(window.Handle());
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetWindowDisplayMode(sdlWindow, &mode), 0);
    EXPECT_EQ(mode.w, 1280);
    EXPECT_EQ(mode.h, 720);
    EXPECT_EQ(SDL_BYTESPERPIXEL(mode.format), 4);
    EXPECT_EQ(window.GetWidth(), 1280);
    EXPECT_EQ(window.GetHeight(), 720);
    EXPECT_EQ(window.X(), 0);
    EXPECT_EQ(window.Y(), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "hi mom");
    window.Destroy();
    // The cursor's state belongs to the process, not to the window, so it is shown again for the
    // tests that follow.
    ShowCursor(TRUE);
}

}  // namespace
