/*
 * Gives the GL tests one window and one data folder for the whole process, and reads their results
 * back from the framebuffer. SetUp builds the shared world on its first call and resets some GL
 * state on every call. The readers take pixels from whichever framebuffer is bound and join the
 * colour bytes into floats, the reverse of what the fixture shaders do.
 */
#include "ProductionFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "TempFolder.h"
#include "Window.h"

namespace {

// Made on first use and kept until the process ends, after the stages that
// were made in its context: their exit-time destruction still finds it current.
struct SharedWorld {
    // The order matters: relative Data paths resolve only after the chdir, and loading the
    // extensions needs the window's GL context.
    SharedWorld() {
        ProductionData::Write(folder.Path());
        if (chdir(folder.Path().c_str()) != 0) ADD_FAILURE() << "cannot enter " << folder.Path();
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        window = std::make_unique<GLWindow>("production test", false, 64, 64, WS_OVERLAPPEDWINDOW);
        LoadExtensions();
    }

    // Members are destroyed in reverse order, so the window goes before the folder.
    TempFolder folder;
    std::unique_ptr<GLWindow> window;
};

// The lowest byte comes first: 0, 0, 128, 63 gives 0x3F800000, which is 1.0f. The top byte is cast
// before its shift so that it cannot overflow a signed int.
float FromBytes(const unsigned char (&bytes)[4]) {
    uint32_t bits = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void ProductionTest::SetUp() {
    static SharedWorld world;
    // Leave the state the tests compare against as a fresh context has it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);
    glActiveTexture(GL_TEXTURE0);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void ProductionTest::TearDown() {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

GLint ProductionTest::GetInteger(GLenum name) {
    // Stays -1 when GL rejects the name.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

GLint ProductionTest::TextureOnUnit(GLenum unit) {
    GLint active = GetInteger(GL_ACTIVE_TEXTURE);
    glActiveTexture(unit);
    GLint texture = GetInteger(GL_TEXTURE_BINDING_2D);
    glActiveTexture(active);
    return texture;
}

std::vector<GLint> ProductionTest::Viewport() {
    std::vector<GLint> viewport(4);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

ProductionData::Rgba ProductionTest::Pixel(int x, int y) {
    ProductionData::Rgba pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

// Column 3 is read from pixels 6 and 7. The mix shader keeps alpha at 1.0, so the fourth byte
// travels in the second pixel's red.
float ProductionTest::ScreenValue(int row, int column) {
    ProductionData::Rgba low = Pixel(2 * column, row);
    ProductionData::Rgba high = Pixel(2 * column + 1, row);
    return FromBytes({low.r, low.g, low.b, high.r});
}

float ProductionTest::PassValue(int row, int column) {
    ProductionData::Rgba pixel = Pixel(column, row);
    return FromBytes({pixel.r, pixel.g, pixel.b, pixel.a});
}

// The result is opaque. For example, 200 with alpha 128 over 100 gives 38300 / 255, rounded to
// 150.
ProductionData::Rgba Over(const ProductionData::Rgba& top, const ProductionData::Rgba& under) {
    auto blend = [&](unsigned char t, unsigned char u) {
        return static_cast<unsigned char>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
    };
    return {blend(top.r, under.r), blend(top.g, under.g), blend(top.b, under.b), 255};
}

void ExpectColour(const ProductionData::Rgba& actual, const ProductionData::Rgba& expected) {
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}
