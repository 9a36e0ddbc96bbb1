/*
 * Opens the window, then runs frames until a stop condition holds; an Oru::Exception ends in a
 * message box and exit code 1.
 */
#include "Main.h"

#include <oru/Exception.h>

#include "Demo.h"
#include "Extensions.h"
#include "Screen.h"
#include "Win32.h"
#include "Window.h"

int Main(const std::function<void()>& passStarts) {
    try {
        GLWindow window("hi mom", true, screenWidth, screenHeight, 0xCA0000);
        LoadExtensions();
        // Declared after the window, so it is destroyed while the window still exists.
        Demo demo;
        for (;;) {
            if (passStarts) passStarts();
            // Short-circuiting skips Frame once an earlier test asks to stop.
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
