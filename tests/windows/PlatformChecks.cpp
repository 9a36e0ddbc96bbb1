// The engine's failures that pass through the real Win32, run under Wine:
// each must end as the report the Linux build gives, never as a crash.
// A window procedure's failure must not unwind through the system's frames
// that called the procedure; the engine keeps it and raises it once the
// Win32 call returns. Prints PASS or FAIL per check; exits with the number
// of failures.

#include <oru/Exception.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Extensions.h"
#include "RaisingWindow.h"
#include "Win32.h"
#include "Window.h"

namespace {

const std::string handlerReport = "handler failed\n\nFile: tests\\support\\RaisingWindow\nLine: 1";
const std::string noObjectReport =
    "Window event handler invoked without a window handle\n\nFile: src\\Window\nLine: 172";
const std::string noContextReport = "Could not load extension procedure: glTexImage3D\n\nFile: src\\Extensions\nLine: 10";

int failures = 0;

void Check(const char* name, const std::function<void()>& run, const std::string& report) {
    std::string got = "no failure";
    try {
        run();
    } catch (const Oru::Exception& error) {
        got = Oru::FatalReportText(error).GetData();
    }
    if (got == report) {
        std::printf("PASS %s\n", name);
        return;
    }
    ++failures;
    std::printf("FAIL %s\n  expected: %s\n  got:      %s\n", name, report.c_str(), got.c_str());
}

void FailDuringCreate() {
    RaisingWindow window(WM_CREATE);
    window.Create("raising", false, 200, 100, WS_CAPTION | WS_SYSMENU);
}

void FailDuringUpdate() {
    RaisingWindow window(WM_KEYDOWN);
    window.Create("raising", false, 200, 100, WS_CAPTION | WS_SYSMENU);
    PostMessageA(window.Handle(), WM_KEYDOWN, 'A', 0);
    window.Update();
}

// A window of the engine's class made without its Window as the creation
// parameter: the procedure has no object to hand WM_NCCREATE to.
void CreateWithoutObject() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Window::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Class";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "Class", "no object", WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr, instance, nullptr);
    if (window) DestroyWindow(window);
    UnregisterClassA("Class", instance);
    Window::RaiseKeptFailure();
}

}  // namespace

int main() {
    Check("a handler's failure while the window is created", FailDuringCreate, handlerReport);
    // The class stays registered, as after any failure of Create, but no
    // window of it is left: only then can it be unregistered.
    if (!UnregisterClassA("Class", GetModuleHandleA(nullptr))) {
        ++failures;
        std::printf("FAIL the failed creation left a window behind\n");
    }
    Check("a handler's failure while messages are dispatched", FailDuringUpdate, handlerReport);
    Check("a window created without its object", CreateWithoutObject, noObjectReport);
    Check("extensions loaded without a current context", LoadExtensions, noContextReport);
    return failures;
}
