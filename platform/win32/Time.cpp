/*
 * Provides millisecond sleeping and a millisecond clock; the timer period calls succeed without
 * changing anything.
 */
#include "Win32.h"

#include <time.h>

void Sleep(DWORD milliseconds) {
    timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal can end the pause early; nanosleep then stores the time left, and the loop sleeps
    // on.
    while (nanosleep(&pause, &pause) != 0) {
    }
}

DWORD timeGetTime() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t milliseconds = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // The cast wraps after 2^32 milliseconds, about 49.7 days, so compare times by unsigned
    // subtraction.
    return static_cast<DWORD>(milliseconds);
}

MMRESULT timeBeginPeriod(UINT) {
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT) {
    return TIMERR_NOERROR;
}
