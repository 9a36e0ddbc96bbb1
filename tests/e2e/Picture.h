#pragma once

#include <string>
#include <vector>

// An RGB picture, top row first, as the capture tool writes them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // Empty when the file is missing or not a picture.
    static Picture Load(const std::string& path);
    bool Save(const std::string& path) const;

    // The picture shrunk to width x height, each pixel the mean of the area
    // of this one that it covers, as a picture made at a larger size is
    // seen at a smaller one.
    Picture ShrunkTo(int shrunkWidth, int shrunkHeight) const;

    bool Empty() const { return rgb.empty(); }
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};
