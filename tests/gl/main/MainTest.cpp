// The production's main routine in this process, on the fixture Data: how
// each way out leaves the desktop, what the fatal report's box is given, and
// which Escape presses end the show. Each run is made in a child process of
// its own, since the production's stages live once per process.
//
// This program brings its own MessageBoxA in place of the stand-in's: it
// records what the box was given and how the desktop stood when it came.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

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

std::string boxSeen;

}  // namespace

// One line: the text's line breaks are written as "\n".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::string oneLine;
    for (const char* at = text; *at; ++at) oneLine += *at == '\n' ? std::string("\\n") : std::string(1, *at);
    boxSeen = std::string(caption) + "|" + oneLine + "|type " + std::to_string(type) + "|owner " +
              (owner ? "some" : "none") + "|" + DesktopState();
    return IDOK;
}

namespace {

const std::string restored = "desktop mode, cursor shown, no window";
const UINT reportStyle = MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST;

struct MainRun {
    int status;
    int passes;
    std::string box;      // what the box saw, or empty
    std::string desktop;  // after Main returned
};

struct Scenario {
    std::function<void(const std::string& root)> prepareData = [](const std::string&) {};
    std::function<void()> beforeStart = [] {};
    std::function<void(int pass)> onPass = [](int) {};
};

// Runs Main in a child process, with the fixture Data in the working
// directory; `onPass` is called with the pass number as each pass starts.
MainRun RunMain(const Scenario& scenario) {
    TempFolder folder;
    ProductionData::Write(folder.Path());
    scenario.prepareData(folder.Path());
    std::string results = folder.Path() + "results";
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
            std::ofstream(results) << status << '\n' << passes << '\n' << boxSeen << '\n' << DesktopState() << '\n';
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
    MainRun run = {-1, -1, "", ""};
    std::ifstream in(results);
    in >> run.status >> run.passes;
    in.ignore();
    std::getline(in, run.box);
    std::getline(in, run.desktop);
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
    Scenario missingPicture, standardException;
    missingPicture.prepareData = [](const std::string& root) { unlink((root + "Data/g.jpg").c_str()); };
    standardException.onPass = [](int) { throw std::runtime_error("out of memory, say"); };
    const Case cases[] = {
        {"the engine's exception", missingPicture,
         "Could not load texture \"Data/g.jpg\"\\n\\nFile: src\\Texture\\nLine: 21"},
        {"a standard exception", standardException, "out of memory, say"},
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

}  // namespace
