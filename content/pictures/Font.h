// Text from a TrueType font, rendered anti-aliased into a mask.
#pragma once

#include <string>
#include <vector>

#include "Mask.h"
#include "stb_truetype.h"

class Font {
public:
    // Reads the font file; throws std::runtime_error when it cannot.
    explicit Font(const std::string& path);

    // Draws UTF-8 text with its baseline starting at (x, baseline). Sizes are
    // in pixels; `tracking` is extra space after every letter but the last.
    void Draw(Mask& mask, const std::string& text, double x, double baseline, double pixelHeight,
              double tracking = 0) const;

    // The width that Draw covers with the same arguments.
    double Width(const std::string& text, double pixelHeight, double tracking = 0) const;

private:
    template <typename GlyphAction>
    double Layout(const std::string& text, double x, double pixelHeight, double tracking, GlyphAction action) const;

    std::vector<unsigned char> data_;
    stbtt_fontinfo info_;
};
