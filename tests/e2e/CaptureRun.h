#pragma once

#include <map>
#include <string>
#include <vector>

#include "RunProgram.h"

// Runs the capture tool in a working folder, the way the tests and
// scripts/refresh-references.sh run it: without a display, so that its
// 1280 x 720 window never covers the windows of OpenGL tests running beside
// it on a shared virtual screen, with Mesa's software renderer, and with
// no message box for a fatal report. Other variables can be added; the
// runtime folder is the working folder unless one is given.
ProgramResult RunCapture(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         std::map<std::string, std::string> environment = {});
