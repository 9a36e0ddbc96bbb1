#include "FatalReport.h"

#include <oru/Exception.h>

#include "Win32.h"

namespace {

// Nothing of the show covers the box any more, but it comes to the front so
// that it is not left behind another program's window.
const UINT reportStyle = MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST;

}  // namespace

void RestoreDesktop() {
    ChangeDisplaySettingsA(nullptr, 0);
    while (ShowCursor(TRUE) < 0) {
    }
}

void ShowFatalReport(const char* text) {
    MessageBoxA(nullptr, text, "Fatal Error", reportStyle);
}

void ShowFatalReport(const wchar_t* text) {
    MessageBoxW(nullptr, text, L"Fatal Error", reportStyle);
}

std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Oru::Exception& error) {
        return Oru::FatalReportText(error).GetData();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An exception of an unknown type ended the program.";
    }
}
