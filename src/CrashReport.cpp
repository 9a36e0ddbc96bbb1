#include "CrashReport.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "FatalReport.h"
#include "Win32.h"

namespace {

std::atomic_flag reporting = ATOMIC_FLAG_INIT;

// A second failure while the first is reported, on another thread or in the
// report itself, ends the process without a box.
void EndWithReport(const char* text) {
    if (!reporting.test_and_set()) {
        RestoreDesktop();
        ShowFatalReport(text);
    }
    TerminateProcess(GetCurrentProcess(), 1);
}

const char* NameOf(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION: return " (access violation)";
        case EXCEPTION_ILLEGAL_INSTRUCTION: return " (illegal instruction)";
        case EXCEPTION_INT_DIVIDE_BY_ZERO: return " (integer division by zero)";
        default: return "";
    }
}

LONG WINAPI ReportFault(EXCEPTION_POINTERS* fault) {
    const EXCEPTION_RECORD& record = *fault->ExceptionRecord;
    char text[160];
    std::snprintf(text, sizeof text, "Unhandled exception 0x%08lX%s\n\nAddress: 0x%016llX",
                  static_cast<unsigned long>(record.ExceptionCode), NameOf(record.ExceptionCode),
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record.ExceptionAddress)));
    EndWithReport(text);
    return EXCEPTION_EXECUTE_HANDLER;
}

void ReportTermination() {
    std::exception_ptr failure = std::current_exception();
    std::string text = failure ? FailureText(failure) : "The program was ended by std::terminate.";
    EndWithReport(text.c_str());
    // Where ending the process does not stop this thread at once.
    std::abort();
}

}  // namespace

void ReportCrashes() {
    SetUnhandledExceptionFilter(ReportFault);
    std::set_terminate(ReportTermination);
}
