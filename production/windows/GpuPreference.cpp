#include "Win32.h"

// On a laptop with two GPUs, the drivers of both makers run a program that
// exports these values as 1 on the fast GPU instead of the power-saving one.
extern "C" {
__declspec(dllexport) DWORD NvOptimusEnablement = 1;
__declspec(dllexport) DWORD AmdPowerXpressRequestHighPerformance = 1;
}
