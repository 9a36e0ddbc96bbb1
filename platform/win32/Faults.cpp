#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include "Win32.h"

// The processor's faults arrive as signals; the unhandled exception filter
// gets them as the structured exceptions Windows would raise.

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER filter = nullptr;
const int faultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

DWORD ExceptionCodeOf(const siginfo_t& signal) {
    switch (signal.si_signo) {
        case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
        case SIGFPE: return signal.si_code == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO : EXCEPTION_FLT_INVALID_OPERATION;
        default: return EXCEPTION_ACCESS_VIOLATION;
    }
}

void* InstructionOf(const void* context) {
#if defined(__x86_64__)
    return reinterpret_cast<void*>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    return nullptr;
#endif
}

// SA_RESETHAND: when the filter returns, the instruction runs again and
// faults again, now with the signal's default action.
void OnFault(int, siginfo_t* signal, void* context) {
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = ExceptionCodeOf(*signal);
    record.ExceptionAddress = InstructionOf(context);
    EXCEPTION_POINTERS pointers = {&record, nullptr};
    if (filter) filter(&pointers);
}

}  // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER newFilter) {
    LPTOP_LEVEL_EXCEPTION_FILTER previous = filter;
    filter = newFilter;
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (newFilter) {
        action.sa_sigaction = OnFault;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    } else {
        action.sa_handler = SIG_DFL;
    }
    for (int number : faultSignals) sigaction(number, &action, nullptr);
    return previous;
}

HANDLE GetCurrentProcess() {
    // Win32's pseudo-handle of the calling process.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    if (process != GetCurrentProcess()) return FALSE;
    _exit(static_cast<int>(exitCode));
}
