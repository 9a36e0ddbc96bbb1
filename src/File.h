#pragma once

#include <oru/String.h>

// Reads a whole text file. The result ends at the first zero byte, if any.
Oru::String ReadTextFile(const Oru::String& path);
