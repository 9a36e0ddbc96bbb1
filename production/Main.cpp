#include "Main.h"

#include <oru/Exception.h>

#include <exception>

#include "Demo.h"
#include "Extensions.h"
#include "Screen.h"
#include "Win32.h"
#include "Window.h"

namespace {

// Gives the desktop back as it was before the show: its own display mode and
// a visible cursor. It runs once the window is gone, on every way out, so a
// fatal report's box appears at the desktop's size with a cursor to press OK.
struct DesktopRestore {
    ~DesktopRestore() {
        ChangeDisplaySettingsA(nullptr, 0);
        while (ShowCursor(TRUE) < 0) {
        }
    }
};

// The box comes to the front: nothing of the show covers it any more.
int ShowFatalReport(const char* text) {
    return MessageBoxA(nullptr, text, "Fatal Error", MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace

int Main(const std::function<void()>& passStarts) {
    // The key's "pressed since the last query" bit is shared by every program
    // of the session: an Escape pressed elsewhere before the start is dropped
    // here, while a key still held down ends the show on its first pass.
    GetAsyncKeyState(VK_ESCAPE);
    try {
        DesktopRestore restore;
        // The settings first: the window takes its title from them.
        const ProductionSettings settings = ReadProductionSettings();
        GLWindow window(settings.Title().c_str(), true, screenWidth, screenHeight, 0xCA0000);
        LoadExtensions();
        Demo demo(settings);
        for (;;) {
            if (passStarts) passStarts();
            if (GetAsyncKeyState(VK_ESCAPE) || !window.IsOpen() || QuitRequested() || !demo.Frame()) break;
            window.Update();
        }
    } catch (const Oru::Exception& error) {
        Oru::String report = Oru::FatalReportText(error);
        ShowFatalReport(report.GetData());
        return 1;
    } catch (const std::exception& error) {
        ShowFatalReport(error.what());
        return 1;
    }
    return 0;
}
