#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGB pixels, top row first, as a PNG file; throws CaptureError when
// the file cannot be written. The same pixels always give the same bytes.
void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels);

// A folder of numbered frames: DIR/000000.png, DIR/000001.png, ...
class PngFolder {
public:
    // Makes the folder when it does not exist yet; throws CaptureError.
    explicit PngFolder(const std::string& path);

    std::string FramePath(int64_t frame) const;

private:
    std::string path;
};
