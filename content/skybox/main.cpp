// Writes the skybox: six cube faces of the sky, laid out as the vertical
// cross that the cube texture cuts apart (three tiles wide, four high),
// each face 512 pixels square unless another size is given.
//
// Usage: skybox-generator OUTPUT.jpg [FACE_SIZE]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CubeCross.h"
#include "Noise.h"
#include "Sky.h"
#include "stb_image_write.h"

namespace {

constexpr int kFaceSize = 512;
constexpr int kLargestFace = 4096;
constexpr int kJpegQuality = 95;

// Filmic curve and display gamma, with a hash dither against banding.
uint8_t ToByte(double linear, int x, int y, int channel) {
    double mapped = 1 - std::exp(-linear * 1.4);
    double encoded = std::pow(mapped, 1 / 2.2) * 255;
    double dither = HashUnit(x, y, channel) - 0.5;
    long value = std::lround(encoded + dither);
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

int main(int argc, char** argv) {
    const int faceSize = argc == 3 ? std::atoi(argv[2]) : kFaceSize;
    if (argc < 2 || argc > 3 || faceSize < 1 || faceSize > kLargestFace) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [FACE_SIZE from 1 to %d]\n", argv[0], kLargestFace);
        return 2;
    }
    const int width = 3 * faceSize, height = 4 * faceSize;
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height * 3, 0);
    for (int face = 0; face < kFaceCount; ++face)
        for (int i = 0; i < faceSize; ++i)
            for (int j = 0; j < faceSize; ++j) {
                Vec3 color = SkyColor(FaceDirection(face, i, j, faceSize));
                int row, column;
                PicturePosition(face, i, j, faceSize, &row, &column);
                uint8_t* pixel = &picture[(static_cast<size_t>(row) * width + column) * 3];
                pixel[0] = ToByte(color.x, column, row, 0);
                pixel[1] = ToByte(color.y, column, row, 1);
                pixel[2] = ToByte(color.z, column, row, 2);
            }
    if (!stbi_write_jpg(argv[1], width, height, 3, picture.data(), kJpegQuality)) {
        std::fprintf(stderr, "Could not write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
