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

int Main() {
    try {
        GLWindow window("hi mom", true, 1280, 720, 0xCA0000);
        LoadExtensions();
        Demo demo;
        while (!GetAsyncKeyState(VK_ESCAPE) && window.IsOpen() && !QuitRequested() && demo.Frame()) window.Update();
    } catch (const Oru::Exception& error) {
        Oru::String report = Oru::FatalReportText(error);
        MessageBoxA(nullptr, report.GetData(), "Fatal Error", MB_ICONERROR);
        return 1;
    }
    return 0;
}

// Sleep(1) and timeGetTime follow the system timer, which is coarse (often
// 15.6 ms) unless a finer period is asked for: the frame loop would stutter
// and the clock without music would step.
int main(int, char**) {
    timeBeginPeriod(1);
    int status = Main();
    timeEndPeriod(1);
    return status;
}
