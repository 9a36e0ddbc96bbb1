#pragma once

// For tests only: makes wglGetProcAddress answer null for the given entry
// point names, as a driver without them would. An empty list hides nothing.

#include <string>
#include <vector>

void HideProcAddresses(const std::vector<std::string>& names);
