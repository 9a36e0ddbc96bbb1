/*
 * Reads and writes pictures through the stb libraries and shrinks them by area averaging. The
 * shrinking treats the two axes apart: each side is first cut into weighted spans of source
 * pixels, then each target pixel sums the products of its row and column weights.
 */
#include "Picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace {

// The pixels that a place along a side covers, from the first on, and the
// share of the place each one covers.
struct Span {
    int first;
    std::vector<double> shares;
};

// The shares of a place add up to 1, so sums weighted by them need no division. From 1920 to 1280
// a place is 1.5 pixels wide: place 0 takes 2/3 and 1/3 from pixels 0 and 1, place 1 takes 1/3 and
// 2/3 from pixels 1 and 2.
std::vector<Span> SpansOf(int size, int places) {
    std::vector<Span> spans(places);
    const double step = static_cast<double>(size) / places;
    for (int place = 0; place < places; ++place) {
        const double begin = place * step, end = (place + 1) * step;
        spans[place].first = static_cast<int>(begin);
        // The check against size keeps a rounded-up end from reaching past the last pixel.
        for (int pixel = spans[place].first; pixel < end && pixel < size; ++pixel)
            spans[place].shares.push_back((std::min(end, pixel + 1.0) - std::max(begin, 1.0 * pixel)) / step);
    }
    return spans;
}

}  // namespace

Picture Picture::Load(const std::string& path) {
    Picture picture;
    int components = 0;
    // Asking for 3 channels converts grey or alpha files too, so rgb holds three bytes a pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &components, 3);
    if (!pixels) return Picture();
    picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

// An empty picture has no shares to sum and gives a black one of the requested size.
Picture Picture::ShrunkTo(int shrunkWidth, int shrunkHeight) const {
    Picture shrunk;
    shrunk.width = shrunkWidth;
    shrunk.height = shrunkHeight;
    shrunk.rgb.resize(static_cast<size_t>(shrunkWidth) * shrunkHeight * 3);
    const std::vector<Span> columns = SpansOf(width, shrunkWidth), rows = SpansOf(height, shrunkHeight);
    for (int y = 0; y < shrunkHeight; ++y)
        for (int x = 0; x < shrunkWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (size_t dy = 0; dy < rows[y].shares.size(); ++dy)
                    for (size_t dx = 0; dx < columns[x].shares.size(); ++dx)
                        sum += rows[y].shares[dy] * columns[x].shares[dx] *
                               At(columns[x].first + static_cast<int>(dx), rows[y].first + static_cast<int>(dy))[c];
                shrunk.rgb[(static_cast<size_t>(y) * shrunkWidth + x) * 3 + c] =
                    static_cast<unsigned char>(std::lround(std::min(sum, 255.0)));
            }
    return shrunk;
}

bool Picture::Save(const std::string& path) const {
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
