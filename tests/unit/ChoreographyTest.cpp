// The committed choreography (Data/_*.track) checked over the whole
// timeline, row by row: the camera always frames the whole sculpture, the
// picture tracks only ever select a picture or nothing, and the hits land on
// the beat grid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Matrix4.h"
#include "Screen.h"
#include "Sobrel.h"
#include "TrackStore.h"

namespace {

const double endRow = 616.0;   // 33 s at 56/3 rows a second
const double rowStep = 0.25;   // finer than any key spacing
const int rowsPerBeat = 8;

// What the scene's shaders make of the camera and the sculpture: the
// camera looks along its +z axis from View's column 3 with the engine's
// focal length over the scene target's picture; the sculpture fits a
// sphere of the skin's radius about the origin, and its slabs slide out by
// up to their throw times "Slashes" (Sculpture.glsl).
const float aspect = float(sceneWidth) / sceneHeight;
// The shipped sculpture's size, read when first asked for, so that a file
// the reader refuses fails the tests that use it rather than the whole program.
const Sobrel::SculptureSize& Sculpture() {
    static const Sobrel::SculptureSize size = Sobrel::SculptureSizeOf(SOURCE_DIR "/Data/Sculpture.glsl");
    return size;
}

class ChoreographyTest : public testing::Test {
protected:
    void SetUp() override { store = TrackStore::Create(SOURCE_DIR "/Data/"); }
    void TearDown() override { TrackStore::Destroy(store); }

    float Value(const char* name, double row) { return Track::ValueAt(TrackStore::GetTrack(store, name), row); }

    // The camera as the scene effect builds it, at a row.
    Sobrel::Camera CameraAt(double row) {
        return Sobrel::CameraOf({Value("EyeYaw", row), Value("EyePitch", row), Value("EyeRoll", row),
                                 {Value("EyeOffsetX", row), Value("EyeOffsetY", row), Value("EyeOffsetZ", row)},
                                 Value("EyeDistance", row)});
    }

    TrackStore* store = nullptr;
};

struct Vector {
    float x, y, z;
};

float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector Column(const Matrix4& m, int column) { return {m.At(0, column), m.At(1, column), m.At(2, column)}; }

}  // namespace

TEST_F(ChoreographyTest, EveryTrackTheProductionReadsHasKeys) {
    const char* const names[] = {
        "Part",         "EyeYaw",        "EyePitch",   "EyeRoll",  "EyeOffsetX", "EyeOffsetY",     "EyeOffsetZ",
        "EyeDistance",  "Rotation Time", "Skybox Mix", "Color",    "Ao Factor",  "Cutouts",        "Slashes",
        "Plane Distance", "Rotation Mix", "GOAT",      "gface",    "VeskProc Mix", "Bloom Dry",    "Bloom Wet",
        "Distortion",   "Distortion2",   "Flash",      "Invert",   "Red",        "Green",          "Blue",
    };
    for (const char* name : names) EXPECT_GT(TrackStore::GetTrack(store, name)->count, 0) << name;
}

// The sculpture's bounding sphere lies inside all four sides of the view,
// the eye stays outside it and above the floor, and the floor stays below it.
TEST_F(ChoreographyTest, TheCameraAlwaysFramesTheWholeSculpture) {
    const float side = std::sqrt(focalLength * focalLength + aspect * aspect);
    const float edge = std::sqrt(focalLength * focalLength + 1.0f);
    for (double row = 0; row <= endRow; row += rowStep) {
        Sobrel::Camera camera = CameraAt(row);
        const Matrix4& view = camera.view;
        const Matrix4& rotation = camera.viewRotation;
        Vector eye = Column(view, 3);
        Vector toCentre = {-eye.x, -eye.y, -eye.z};
        // Screen right is the camera's -x.
        float x = -Dot(toCentre, Column(rotation, 0));
        float y = Dot(toCentre, Column(rotation, 1));
        float z = Dot(toCentre, Column(rotation, 2));
        float radius = Sculpture().skinRadius + Sculpture().slabThrow * std::fabs(Value("Slashes", row));
        float floorDepth = Value("Plane Distance", row);

        EXPECT_GT(z, radius + 1.0f) << "row " << row;
        EXPECT_GT((aspect * z - focalLength * std::fabs(x)) / side, radius) << "cropped at the side, row " << row;
        EXPECT_GT((z - focalLength * std::fabs(y)) / edge, radius) << "cropped at the top or bottom, row " << row;
        EXPECT_GT(eye.y, -floorDepth + 0.5f) << "eye below the floor, row " << row;
        EXPECT_GT(floorDepth, radius) << "floor cuts the sculpture, row " << row;
    }
}

// The production compares them with whole numbers exactly.
TEST_F(ChoreographyTest, PictureTracksSelectAPictureOrNothing) {
    for (double row = 0; row <= endRow; row += rowStep) {
        float goat = Value("GOAT", row);
        float face = Value("gface", row);
        EXPECT_TRUE(goat == -1.0f || goat == 0.0f || goat == 1.0f) << goat << " at row " << row;
        EXPECT_TRUE(face == -1.0f || face == 0.0f || face == 1.0f || face == 2.0f) << face << " at row " << row;
        EXPECT_EQ(Value("Part", row), 0.0f) << "row " << row;
    }
}

// A hit is a sudden rise; each one starts on a beat.
TEST_F(ChoreographyTest, HitsLandOnBeats) {
    const char* const names[] = {"Flash", "Bloom Wet", "Invert", "Distortion2"};
    for (const char* name : names) {
        const Track* track = TrackStore::GetTrack(store, name);
        for (int i = 1; i < track->count; ++i) {
            const TrackKey& key = track->keys[i];
            float before = Track::ValueAt(track, key.row - 0.01);
            if (key.value > before + 0.05f) {
                EXPECT_EQ(key.row % rowsPerBeat, 0) << name << " rises at row " << key.row;
            }
        }
    }
}
