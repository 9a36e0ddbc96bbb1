/*
 * Tries the device first; a null result selects the silent output.
 */
#include "Output.h"

std::unique_ptr<Output> Output::Open() {
    std::unique_ptr<Output> device = OpenDeviceOutput();
    return device ? std::move(device) : OpenSilentOutput();
}
