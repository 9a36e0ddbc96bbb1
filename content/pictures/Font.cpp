// This translation unit also compiles the TrueType rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "Font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Code points of a UTF-8 string; malformed bytes are skipped.
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> points;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC2 means 2 bytes and 0xE2 means 3.
        // A stray continuation byte gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // A bad lead, or a sequence cut off by the end of the text, costs one byte and decoding
        // resumes at the next.
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // Strips the length bits from the lead; each later byte adds six bits. C2 B7 gives 2, then
        // 2 * 64 + 0x37 = 0xB7, the middle dot.
        int point = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        points.push_back(point);
        i += length;
    }
    return points;
}

}  // namespace

Font::Font(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // stb_truetype keeps a pointer into these bytes rather than a copy, so data_ must stay
    // unchanged for as long as info_ is used.
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves data_ empty, and that must be tested before the library
    // reads from it.
    if (data_.empty() || !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
        throw std::runtime_error("Could not read font \"" + path + "\"");
}

// Walks the glyphs of a line, calling action(glyph, penX, scale) for each,
// and returns the pen position after the last glyph.
template <typename GlyphAction>
double Font::Layout(const std::string& text, double x, double pixelHeight, double tracking, GlyphAction action) const {
    double scale = stbtt_ScaleForPixelHeight(&info_, static_cast<float>(pixelHeight));
    double pen = x;
    int previous = 0;
    std::vector<int> points = CodePoints(text);
    for (size_t i = 0; i < points.size(); ++i) {
        int glyph = stbtt_FindGlyphIndex(&info_, points[i]);
        // Kerning belongs to a pair, so it is applied before the action and skipped for the first
        // glyph.
        if (previous) pen += scale * stbtt_GetGlyphKernAdvance(&info_, previous, glyph);
        action(glyph, pen, scale);
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &leftBearing);
        // Tracking goes between letters only: three letters get it twice, which keeps centred text
        // truly centred.
        pen += scale * advance + (i + 1 < points.size() ? tracking : 0);
        previous = glyph;
    }
    return pen;
}

void Font::Draw(Mask& mask, const std::string& text, double x, double baseline, double pixelHeight,
                double tracking) const {
    Layout(text, x, pixelHeight, tracking, [&](int glyph, double pen, double scale) {
        // Place each glyph at its exact sub-pixel position.
        double originX = std::floor(pen), originY = std::floor(baseline);
        // The whole part of the pen places the bitmap and the fraction is rendered into it: a pen
        // of 10.25 gives origin 10 and shift 0.25.
        float shiftX = static_cast<float>(pen - originX), shiftY = static_cast<float>(baseline - originY);
        float s = static_cast<float>(scale);
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&info_, glyph, s, s, shiftX, shiftY, &x0, &y0, &x1, &y1);
        int width = x1 - x0, height = y1 - y0;
        // Glyphs such as the space have no pixels. This leaves only the lambda, so Layout still
        // advances the pen.
        if (width <= 0 || height <= 0) return;
        std::vector<unsigned char> bitmap(width * height);
        stbtt_MakeGlyphBitmapSubpixel(&info_, bitmap.data(), width, height, width, s, s, shiftX, shiftY, glyph);
        // The box is relative to the pen and baseline. Mask::Add drops pixels outside the mask and
        // merges neighbouring glyphs that overlap.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                mask.Add(static_cast<int>(originX) + x0 + column, static_cast<int>(originY) + y0 + row,
                         bitmap[row * width + column] / 255.0f);
    });
}

double Font::Width(const std::string& text, double pixelHeight, double tracking) const {
    // Starting at 0 with an action that does nothing, the final pen position is the width, by the
    // same walk that Draw uses.
    return Layout(text, 0, pixelHeight, tracking, [](int, double, double) {});
}
