/*
 * Builds an icon file in memory and writes it out in one go. SaveIco first encodes each picture,
 * as PNG or as a bitmap, because the directory at the front must state the size and position of
 * data that comes after it. The directory entries and the image data follow the same order, that
 * of the pictures passed in.
 */
#include "IcoFile.h"

#include <cstdint>
#include <fstream>

#include "stb_image_write.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Color kClear = {0.0f, 0.0f, 0.0f};

// Writes the low byte first, whatever the byte order of the machine; Put32 builds on this with the
// low half first.
void Put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back((value >> 8) & 0xFF);
}

void Put32(Bytes& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// The PNG writer's output callback: context is the byte vector to extend, so output handed over in
// several pieces still joins up in order.
void Append(void* context, void* data, int size) {
    Bytes& bytes = *static_cast<Bytes*>(context);
    const uint8_t* begin = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

Bytes Png(const Picture& picture) {
    Bytes rgba = picture.Rgba(kClear), png;
    int size = picture.Width();
    stbi_write_png_to_func(Append, &png, size, size, 4, rgba.data(), size * 4);
    return png;
}

// A bitmap header for twice the height (the colour rows, then the mask
// rows), BGRA rows from the bottom up, then the 1-bit mask that marks the
// clear pixels, each mask row padded to 4 bytes.
Bytes Bitmap(const Picture& picture) {
    Bytes rgba = picture.Rgba(kClear), bitmap;
    int size = picture.Width();
    // One bit per pixel, rounded up to whole 32-bit words: 16 pixels take 4 bytes, 48 take 8.
    int maskRow = (size + 31) / 32 * 4;
    Put32(bitmap, 40);
    Put32(bitmap, size);
    Put32(bitmap, size * 2);
    Put16(bitmap, 1);
    Put16(bitmap, 32);
    Put32(bitmap, 0);
    Put32(bitmap, size * size * 4 + maskRow * size);
    for (int field = 0; field < 4; ++field) Put32(bitmap, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const uint8_t* pixel = &rgba[(y * size + x) * 4];
            bitmap.insert(bitmap.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskRow, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < size; ++x)
            if (rgba[(y * size + x) * 4 + 3] == 0) row[x / 8] |= 0x80 >> (x % 8);
        bitmap.insert(bitmap.end(), row.begin(), row.end());
    }
    return bitmap;
}

}  // namespace

bool SaveIco(const std::vector<Picture>& pictures, const std::string& path) {
    std::vector<Bytes> images;
    for (const Picture& picture : pictures) images.push_back(picture.Width() == 256 ? Png(picture) : Bitmap(picture));

    Bytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, pictures.size());
    // Image data starts after the 6-byte header and one 16-byte entry per picture: 102 for six
    // pictures.
    uint32_t offset = 6 + 16 * pictures.size();
    for (size_t i = 0; i < pictures.size(); ++i) {
        int size = pictures[i].Width();
        // Width and height have one byte each, which cannot hold 256, so 0 stands for it.
        file.push_back(size == 256 ? 0 : size);
        file.push_back(size == 256 ? 0 : size);
        file.push_back(0);
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, images[i].size());
        Put32(file, offset);
        offset += images[i].size();
    }
    for (const Bytes& image : images) file.insert(file.end(), image.begin(), image.end());

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), file.size());
    return static_cast<bool>(out);
}
