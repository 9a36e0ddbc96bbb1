// The production's main routine in this process, on the fixture Data: how
// each way out leaves the desktop, what the fatal report's box is given,
// which Escape presses end the show, and what the show does while another
// program is in front. Each run is made in a child process of its own, since
// the production's stages live once per process.
//
// This program brings its own MessageBoxA in place of the stand-in's: it
// records what the box was given and how the desktop stood when it came.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "Display.h"
#include "Main.h"
#include "ProductionData.h"
#include "TempFolder.h"
#include "Video.h"
#include "Win32.h"
#include "WindowFixture.h"
#include "WindowTable.h"

namespace {

// The desktop as the stand-in holds it: no display mode of the show's, the
// cursor shown and no window left.
std::string DesktopState() {
    std::string state = ChosenDisplayMode() ? "mode of the show" : "desktop mode";
    state += SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? ", cursor shown" : ", cursor hidden";
    state += SdlWindows().empty() ? ", no window" : ", a window open";
    return state;
}

// Where the child process keeps what the box saw, at once: after a crash
// the process ends right after the box.
std::string boxFile;

}  // namespace

// One line: the text's line breaks are written as "\n".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::string oneLine;
    for (const char* at = text; *at; ++at) oneLine += *at == '\n' ? std::string("\\n") : std::string(1, *at);
    std::ofstream(boxFile) << caption << "|" << oneLine << "|type " << type << "|owner " << (owner ? "some" : "none")
                           << "|" << DesktopState() << '\n';
    return IDOK;
}

namespace {

const std::string restored = "desktop mode, cursor shown, no window";
const UINT reportStyle = MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST;

struct MainRun {
    int status;           // Main's, or -1 when the process ended before it returned
    int passes;
    std::string box;      // what the box saw, or empty
    std::string desktop;  // after Main returned
    std::string notes;    // what the scenario noted on the way
};

struct Scenario {
    std::function<void(const std::string& root)> prepareData = [](const std::string&) {};
    std::function<void()> beforeStart = [] {};
    std::function<void(int pass)> onPass = [](int) {};
    // The child's exit status: 0 once Main has returned, 1 after a crash,
    // which ends the process with the report.
    int processStatus = 0;
};

// What a scenario notes on the way, kept with the results.
std::string notes;

// Runs Main in a child process, with the fixture Data in the working
// directory; `onPass` is called with the pass number as each pass starts.
MainRun RunMain(const Scenario& scenario) {
    TempFolder folder;
    ProductionData::Write(folder.Path());
    scenario.prepareData(folder.Path());
    std::string results = folder.Path() + "results";
    boxFile = folder.Path() + "box";
    // Forked as it stands, so that the child writes into this test's folder;
    // nothing of SDL or of a GL context exists yet in this process.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            if (chdir(folder.Path().c_str()) != 0) _exit(2);
            StartVideo();
            scenario.beforeStart();
            int passes = 0;
            int status = Main([&] { scenario.onPass(++passes); });
            std::ofstream(results) << status << '\n' << passes << '\n' << DesktopState() << '\n' << notes << '\n';
            _exit(0);
        },
        testing::ExitedWithCode(scenario.processStatus), "");
    MainRun run = {-1, -1, "", "", ""};
    std::ifstream in(results);
    in >> run.status >> run.passes;
    in.ignore();
    std::getline(in, run.desktop);
    std::getline(in, run.notes);
    std::ifstream box(boxFile);
    std::getline(box, run.box);
    return run;
}

void PressEscape() {
    PushKey(nullptr, SDLK_ESCAPE, true);
    PushKey(nullptr, SDLK_ESCAPE, false);
}

// A fatal report comes only once the window is gone and the desktop has its
// own mode and a cursor again, in front of everything, for the engine's
// exception and for any standard one alike.
TEST(MainTest, FatalReportsComeAtTheDesktopsOwnModeWithTheCursorShown) {
    struct Case {
        const char* name;
        Scenario scenario;
        std::string text;
    };
    Scenario missingPicture, standardException, otherException;
    missingPicture.prepareData = [](const std::string& root) { unlink((root + "Data/g.jpg").c_str()); };
    standardException.onPass = [](int) { throw std::runtime_error("out of memory, say"); };
    otherException.onPass = [](int) { throw 42; };
    const Case cases[] = {
        {"the engine's exception", missingPicture,
         "Could not load texture \"Data/g.jpg\"\\n\\nFile: src\\Texture\\nLine: 21"},
        {"a standard exception", standardException, "out of memory, say"},
        {"an exception of another type", otherException, "An exception of an unknown type ended the program."},
    };
    for (const Case& c : cases) {
        MainRun run = RunMain(c.scenario);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.box,
                  "Fatal Error|" + c.text + "|type " + std::to_string(reportStyle) + "|owner none|" + restored)
            << c.name;
        EXPECT_EQ(run.desktop, restored) << c.name;
    }
}

// Escape's "pressed since the last query" bit from before the start is
// dropped; a key still held down at the start, or a press during the show,
// ends it. Every way out leaves the desktop restored.
TEST(MainTest, OnlyAnEscapeOfTheShowEndsIt) {
    struct Case {
        const char* name;
        std::function<void()> beforeStart;
        int passes;
    };
    const Case cases[] = {
        {"pressed and let go before the start", PressEscape, 3},
        {"held down from before the start", [] { PushKey(nullptr, SDLK_ESCAPE, true); }, 1},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        scenario.beforeStart = c.beforeStart;
        scenario.onPass = [](int pass) {
            if (pass == 3) PressEscape();
        };
        MainRun run = RunMain(scenario);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.passes, c.passes) << c.name;
        EXPECT_EQ(run.box, "") << c.name;
        EXPECT_EQ(run.desktop, restored) << c.name;
    }
}

// A crash, which no handler of the program catches, gives the desktop back
// before its box says what is known of it, and ends the process with
// status 1 at once: the window is never destroyed.
TEST(MainTest, ACrashGivesTheDesktopBackThenEndsWithStatusOne) {
    struct Case {
        const char* name;
        std::function<void(int pass)> onPass;
        std::string text;  // a pattern
    };
    const Case cases[] = {
        {"an access violation",
         [](int pass) {
             volatile uintptr_t unmapped = 16;
             if (pass == 2) *reinterpret_cast<volatile int*>(unmapped) = 1;
         },
         "Unhandled exception 0xC0000005 \\(access violation\\)\\\\n\\\\nAddress: 0x[0-9A-F]{16}"},
        {"an exception that leaves another thread",
         [](int pass) {
             if (pass == 2) std::thread([] { throw std::runtime_error("out of memory on another thread"); }).join();
         },
         "out of memory on another thread"},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        scenario.onPass = c.onPass;
        scenario.processStatus = 1;
        MainRun run = RunMain(scenario);
        EXPECT_EQ(run.status, -1) << c.name;
        std::regex expected("Fatal Error\\|" + c.text + "\\|type " + std::to_string(reportStyle) +
                            "\\|owner none\\|desktop mode, cursor shown, a window open");
        EXPECT_TRUE(std::regex_match(run.box, expected)) << c.name << ": " << run.box;
    }
}

// The show's window as the stand-in holds it.
HWND ShowsWindow() {
    return FindWindowOfSdl(SDL_GetWindowID(SdlWindows().at(0)));
}

std::string WindowState() {
    HWND window = ShowsWindow();
    std::string state = ChosenDisplayMode() ? "mode of the show" : "desktop mode";
    state += SDL_GetWindowFlags(SdlWindows().at(0)) & SDL_WINDOW_FULLSCREEN ? ", fullscreen" : ", windowed";
    state += IsIconic(window) ? ", minimised" : ", shown";
    state += GetForegroundWindow() == window ? ", in front" : ", behind";
    return state;
}

// The X server's report that the show's window has the focus comes late on
// a busy machine, and must not come after the focus changes made up here.
void WaitForTheFocus() {
    for (int attempt = 0; attempt < 1000 && SDL_GetKeyboardFocus() != SdlWindows().at(0); ++attempt) {
        SDL_Delay(10);
        SDL_PumpEvents();
    }
}

// Alt+Tab during the show: while another program is in front the desktop
// has its own mode, the show's window waits minimised and an Escape typed
// there does not end the show; back in front, the show has its mode and
// window again, and Escape ends it.
TEST(MainTest, WhileAnotherProgramIsInFrontTheDesktopAndItsKeysAreItsOwn) {
    Scenario scenario;
    scenario.onPass = [](int pass) {
        if (pass == 2) WaitForTheFocus();
        if (pass == 3) PushWindowEvent(ShowsWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        if (pass == 5) {
            notes += "away: " + WindowState() + "; ";
            PressEscape();
        }
        if (pass == 8) PushWindowEvent(ShowsWindow(), SDL_WINDOWEVENT_FOCUS_GAINED);
        if (pass == 10) {
            notes += "back: " + WindowState();
            PressEscape();
        }
    };
    MainRun run = RunMain(scenario);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.passes, 10);
    EXPECT_EQ(run.notes,
              "away: desktop mode, windowed, minimised, behind; back: mode of the show, fullscreen, shown, in front");
    EXPECT_EQ(run.box, "");
    EXPECT_EQ(run.desktop, restored);
}

}  // namespace
