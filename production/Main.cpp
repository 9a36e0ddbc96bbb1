#include "Main.h"

#include <exception>

#include "CrashReport.h"
#include "Demo.h"
#include "Extensions.h"
#include "FatalReport.h"
#include "OpenGL.h"
#include "Screen.h"
#include "Win32.h"
#include "Window.h"

namespace {

// Gives the desktop back as it was before the show once the window is gone,
// on every way out, so a fatal report's box appears at the desktop's size
// with a cursor to press OK.
struct DesktopRestore {
    ~DesktopRestore() { RestoreDesktop(); }
};

// The first thing on screen is black, not whatever the window held, while
// the production loads: a frame cleared to the context's first clear colour.
void ShowBlack(GLWindow& window) {
    glClear(GL_COLOR_BUFFER_BIT);
    window.Update();
}

}  // namespace

int Main(const std::function<void()>& passStarts) {
    ReportCrashes();
    // The key's "pressed since the last query" bit is shared by every program
    // of the session: an Escape pressed elsewhere before the start is dropped
    // here, while a key still held down ends the show on its first pass.
    GetAsyncKeyState(VK_ESCAPE);
    try {
        DesktopRestore restore;
        // The settings first: the window takes its title from them.
        const ProductionSettings settings = ReadProductionSettings();
        GLWindow window(settings.Title().c_str(), true, screenWidth, screenHeight, 0xCA0000);
        ShowBlack(window);
        LoadExtensions();
        Demo demo(settings);
        for (;;) {
            if (passStarts) passStarts();
            // Read on every pass, so that what is typed in another program
            // while the show is not in front is gone when it comes back.
            bool escape = GetAsyncKeyState(VK_ESCAPE) != 0;
            if ((escape && window.IsInFront()) || !window.IsOpen() || QuitRequested() || !demo.Frame()) break;
            window.Update();
        }
    } catch (...) {
        ShowFatalReport(FailureText(std::current_exception()).c_str());
        return 1;
    }
    return 0;
}
