#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatrixChecks.h"
#include "Sobrel.h"
#include "TestClock.h"

// The camera as the scene effect builds it from the Eye track files.

namespace {

const float k = cosineOfNinety;
const auto& identity = identityElements;

void ExpectColumnNear(const Matrix4& matrix, int column, float x, float y, float z) {
    EXPECT_NEAR(matrix.At(0, column), x, 1e-6f) << "column " << column;
    EXPECT_NEAR(matrix.At(1, column), y, 1e-6f) << "column " << column;
    EXPECT_NEAR(matrix.At(2, column), z, 1e-6f) << "column " << column;
}

}  // namespace

TEST(SobrelCamera, ReadsTheEyeTracksInItsOrder) {
    TestClock clock;
    Sobrel::BuildCamera();
    EXPECT_EQ(clock.RequestedTracks(), (std::vector<std::string>{"EyeYaw", "EyePitch", "EyeRoll", "EyeOffsetZ",
                                                                 "EyeOffsetY", "EyeOffsetX", "EyeDistance"}));
}

TEST(SobrelCamera, WithoutTrackFilesBothMatricesAreTheIdentity) {
    TestClock clock;
    Sobrel::Camera camera = Sobrel::BuildCamera();
    ExpectBitwise(camera.view, identity);
    ExpectBitwise(camera.viewRotation, identity);
}

TEST(SobrelCamera, DistanceMovesTheViewBackAlongZ) {
    TestClock clock;
    clock.SetTrack("EyeDistance", 5.0f);
    Sobrel::Camera camera = Sobrel::BuildCamera();
    ExpectBitwise(camera.viewRotation, identity);
    ExpectBitwise(camera.view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1});
}

TEST(SobrelCamera, YawOfNinetyTurnsAboutYAndCarriesTheOffset) {
    TestClock clock;
    clock.SetTrack("EyeYaw", 90.0f);
    clock.SetTrack("EyeOffsetX", 1.0f);
    Sobrel::Camera camera = Sobrel::BuildCamera();

    Matrix4 rotation = camera.viewRotation;
    // (1, 1) is (1 - k) + k in single precision, one step below 1; the rest is exact.
    EXPECT_NEAR(rotation.At(1, 1), 1.0f, 6e-8f);
    rotation.At(1, 1) = 1.0f;
    ExpectBitwise(rotation, {k, 0, -1, 0, 0, 1, 0, 0, 1, 0, k, 0, 0, 0, 0, 1});

    for (int i = 0; i < 12; ++i) EXPECT_EQ(camera.view.m[i], camera.viewRotation.m[i]) << "element " << i;
    EXPECT_EQ(camera.view.At(0, 3), k);
    EXPECT_EQ(camera.view.At(1, 3), 0.0f);
    EXPECT_EQ(camera.view.At(2, 3), -1.0f);
    EXPECT_EQ(camera.view.At(3, 3), 1.0f);
}

TEST(SobrelCamera, EachOffsetTrackFeedsItsOwnAxis) {
    TestClock clock;
    clock.SetTrack("EyeOffsetX", 1.0f);
    clock.SetTrack("EyeOffsetY", 2.0f);
    clock.SetTrack("EyeOffsetZ", 3.0f);
    clock.SetTrack("EyeDistance", 5.0f);
    Sobrel::Camera camera = Sobrel::BuildCamera();
    ExpectBitwise(camera.viewRotation, identity);
    ExpectBitwise(camera.view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, -2, 1});
}

// R = Ry(yaw) x Rx(pitch) x Rz(roll): a vector is rolled first, then pitched,
// then turned by the yaw. Each pair below gives another picture in the
// other order.
TEST(SobrelCamera, RollIsAppliedFirstAndYawLast) {
    {
        TestClock clock;
        clock.SetTrack("EyePitch", 90.0f);
        Sobrel::Camera camera = Sobrel::BuildCamera();
        ExpectColumnNear(camera.viewRotation, 1, 0, 0, 1);  // pitch turns about x: y goes to z
    }
    {
        TestClock clock;
        clock.SetTrack("EyeRoll", 90.0f);
        Sobrel::Camera camera = Sobrel::BuildCamera();
        ExpectColumnNear(camera.viewRotation, 0, 0, 1, 0);  // roll turns about z: x goes to y
    }
    {
        TestClock clock;
        clock.SetTrack("EyeYaw", 90.0f);
        clock.SetTrack("EyeRoll", 90.0f);
        Sobrel::Camera camera = Sobrel::BuildCamera();
        ExpectColumnNear(camera.viewRotation, 0, 0, 1, 0);  // x rolls to y, which the yaw keeps
    }
    {
        TestClock clock;
        clock.SetTrack("EyeYaw", 90.0f);
        clock.SetTrack("EyePitch", 90.0f);
        Sobrel::Camera camera = Sobrel::BuildCamera();
        ExpectColumnNear(camera.viewRotation, 1, 1, 0, 0);  // y pitches to z, which the yaw turns to x
    }
}

TEST(SobrelCamera, TracksAreReadAtTheCurrentRow) {
    TestClock clock(1.5);  // row 28
    clock.SetTrack("EyeDistance", {{0, 0.0f, LinearByte}, {56, 10.0f, StepByte}});
    EXPECT_EQ(Sobrel::BuildCamera().view.At(2, 3), -5.0f);
}
