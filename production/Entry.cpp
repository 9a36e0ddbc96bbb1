#include "DataFolder.h"
#include "Main.h"
#include "Win32.h"

// Sleep(1) and timeGetTime follow the system timer, which is coarse (often
// 15.6 ms) unless a finer period is asked for: the frame loop would stutter
// and the clock without music would step.
int main(int, char**) {
    if (!UseDataFolder()) return 1;
    timeBeginPeriod(1);
    int status = Main();
    timeEndPeriod(1);
    return status;
}
