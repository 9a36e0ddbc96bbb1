// The Windows icon file: one picture per size, in the order given.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"

// Pictures below 256 pixels are stored as 32-bit bitmaps, which every
// Windows version reads; the 256-pixel one as PNG, as Windows expects it.
// Every picture is square, 1 to 256 pixels. Returns false when the file
// cannot be written.
bool SaveIco(const std::vector<Picture>& pictures, const std::string& path);
