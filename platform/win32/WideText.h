#pragma once

#include <string>

#include "Win32.h"

// The file system's UTF-8 bytes and the stand-in's wide text, both ways. A
// byte that is not part of UTF-8 text becomes U+DC80 to U+DCFF and goes back
// as the same byte, so that a path of any bytes comes through whole.
std::wstring WideOf(const std::string& bytes);
std::string BytesOf(const std::wstring& text);
