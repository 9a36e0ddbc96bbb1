#include "Main.h"

#include <oru/Exception.h>

#include "Demo.h"
#include "Extensions.h"
#include "Win32.h"
#include "Window.h"

namespace {

// A close request posts the quit message; the run ends when it waits.
bool QuitRequested() {
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

}  // namespace

int Main(const std::function<void()>& passStarts) {
    try {
        GLWindow window("hi mom", true, 1280, 720, 0xCA0000);
        LoadExtensions();
        Demo demo;
        for (;;) {
            if (passStarts) passStarts();
            if (GetAsyncKeyState(VK_ESCAPE) || !window.IsOpen() || QuitRequested() || !demo.Frame()) break;
            window.Update();
        }
    } catch (const Oru::Exception& error) {
        Oru::String report = Oru::FatalReportText(error);
        MessageBoxA(nullptr, report.GetData(), "Fatal Error", MB_ICONERROR);
        return 1;
    }
    return 0;
}
