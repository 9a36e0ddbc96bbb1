// Reads the committed skybox the way the cube texture cuts it into faces and
// checks that the six faces meet without seams along all twelve cube edges.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

// One axis of a direction with a sign: axis 0, 1, 2 is x, y, z.
struct SignedAxis {
    int axis;
    int sign;
};

// The cube-map face table: for each face, the major axis and the axes that
// the face coordinates sc and tc follow.
struct FaceAxes {
    SignedAxis major, sc, tc;
};

const FaceAxes kFaces[6] = {
    {{0, +1}, {2, -1}, {1, -1}},  // +X
    {{0, -1}, {2, +1}, {1, -1}},  // -X
    {{1, +1}, {0, +1}, {2, +1}},  // +Y
    {{1, -1}, {0, +1}, {2, -1}},  // -Y
    {{2, +1}, {0, +1}, {1, -1}},  // +Z
    {{2, -1}, {0, -1}, {1, -1}},  // -Z
};

// Tile column and row of each face in the cross; the last one is turned.
const int kTiles[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {1, 3}};

struct Texel {
    int face, i, j;
};

// The texel of the face that a direction falls on, as the cube map selects it.
Texel Lookup(const double d[3], int size) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(d[a]) > std::fabs(d[axis])) axis = a;
    int face = 2 * axis + (d[axis] < 0 ? 1 : 0);
    const FaceAxes& f = kFaces[face];
    double ma = std::fabs(d[axis]);
    double s = (f.sc.sign * d[f.sc.axis] / ma + 1) / 2;
    double t = (f.tc.sign * d[f.tc.axis] / ma + 1) / 2;
    auto index = [size](double v) { return std::min(size - 1, std::max(0, static_cast<int>(v * size))); };
    return {face, index(t), index(s)};
}

// The direction at face coordinates (sc, tc) of a face, which may lie past
// the face's edge when either coordinate exceeds 1 in size.
void Direction(int face, double sc, double tc, double d[3]) {
    const FaceAxes& f = kFaces[face];
    d[f.major.axis] = f.major.sign;
    d[f.sc.axis] = f.sc.sign * sc;
    d[f.tc.axis] = f.tc.sign * tc;
}

class SkyboxCross : public testing::Test {
protected:
    static void SetUpTestSuite() {
        int components = 0;
        pixels_ = stbi_load(SOURCE_DIR "/Data/skyboxlol.jpg", &width_, &height_, &components, 4);
    }
    static void TearDownTestSuite() { stbi_image_free(pixels_); }

    // The faces as the cube texture cuts them: row 0 first, the bottom tile
    // turned by 180 degrees unless `turnBottomTile` is false.
    static std::vector<std::vector<uint8_t>> CutFaces(bool turnBottomTile) {
        int size = width_ / 3;
        std::vector<std::vector<uint8_t>> faces(6, std::vector<uint8_t>(size * size * 4));
        for (int f = 0; f < 6; ++f)
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j) {
                    bool turned = f == 5 && turnBottomTile;
                    int row = kTiles[f][1] * size + (turned ? size - 1 - i : i);
                    int column = kTiles[f][0] * size + (turned ? size - 1 - j : j);
                    for (int c = 0; c < 4; ++c)
                        faces[f][(i * size + j) * 4 + c] = pixels_[(row * width_ + column) * 4 + c];
                }
        return faces;
    }

    struct EdgeMeasure {
        int neighbour;  // the face across the edge
        double across;  // mean colour step (0-255) from the edge texels to the texels across
        double inward;  // mean colour step from the edge texels to the next ones inside the face
    };

    // Compares the texels along one edge of `face` with their neighbours on
    // the adjacent face. `edge` 0..3 is the side at sc = +1, sc = -1, tc = +1,
    // tc = -1. Without a seam, the step across the edge is no bigger than
    // the ordinary step from one texel to the next inside a face.
    static EdgeMeasure MeasureEdge(const std::vector<std::vector<uint8_t>>& faces, int face, int edge) {
        int size = width_ / 3;
        double outside = 1 + 1.0 / size;
        EdgeMeasure measure{-1, 0, 0};
        auto at = [&](int f, int i, int j, int c) { return faces[f][(i * size + j) * 4 + c]; };
        for (int k = 0; k < size; ++k) {
            double along = 2.0 * (k + 0.5) / size - 1;
            double sc = edge == 0 ? outside : edge == 1 ? -outside : along;
            double tc = edge == 2 ? outside : edge == 3 ? -outside : along;
            int i = edge == 2 ? size - 1 : edge == 3 ? 0 : k;
            int j = edge == 0 ? size - 1 : edge == 1 ? 0 : k;
            int di = edge == 2 ? -1 : edge == 3 ? 1 : 0;
            int dj = edge == 0 ? -1 : edge == 1 ? 1 : 0;
            double d[3];
            Direction(face, sc, tc, d);
            Texel across = Lookup(d, size);
            measure.neighbour = across.face;
            for (int c = 0; c < 3; ++c) {
                measure.across += std::abs(at(face, i, j, c) - at(across.face, across.i, across.j, c));
                measure.inward += std::abs(at(face, i, j, c) - at(face, i + di, j + dj, c));
            }
        }
        measure.across /= 3.0 * size;
        measure.inward /= 3.0 * size;
        return measure;
    }

    static int width_, height_;
    static uint8_t* pixels_;
};

int SkyboxCross::width_ = 0;
int SkyboxCross::height_ = 0;
uint8_t* SkyboxCross::pixels_ = nullptr;

TEST_F(SkyboxCross, IsAThreeByFourCrossOfSquareTiles) {
    ASSERT_NE(pixels_, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width_, 1536);
    EXPECT_EQ(height_, 2048);
}

TEST_F(SkyboxCross, AdjacentFacesMatchAlongEveryCubeEdge) {
    ASSERT_NE(pixels_, nullptr);
    auto faces = CutFaces(true);
    int neighbourCount[6][6] = {};
    for (int face = 0; face < 6; ++face)
        for (int edge = 0; edge < 4; ++edge) {
            EdgeMeasure measure = MeasureEdge(faces, face, edge);
            ASSERT_NE(measure.neighbour / 2, face / 2) << "an edge never joins a face to itself or its opposite";
            ++neighbourCount[face][measure.neighbour];
            // JPEG blocks end at the tile borders, so allow a little more than
            // the step inside a face.
            EXPECT_LT(measure.across, 1.5 * measure.inward + 1.0)
                << "face " << face << " edge " << edge << " -> face " << measure.neighbour;
        }
    // Each of the 12 cube edges is crossed once from either side.
    for (int face = 0; face < 6; ++face)
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ(neighbourCount[face][other], face / 2 == other / 2 ? 0 : 1);
}

// The check above must be able to fail: read the bottom tile as it lies,
// without the turn, and its edges no longer match.
TEST_F(SkyboxCross, AnUnturnedBottomTileShowsSeams) {
    ASSERT_NE(pixels_, nullptr);
    auto faces = CutFaces(false);
    for (int edge = 0; edge < 4; ++edge) {
        EdgeMeasure measure = MeasureEdge(faces, 5, edge);
        EXPECT_GT(measure.across, 1.5 * measure.inward + 1.0) << "edge " << edge;
    }
}

}  // namespace
