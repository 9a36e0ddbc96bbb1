#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Extensions.h"
#include "WindowFixture.h"
#include "WindowShownPixel.h"

namespace {

class ProbeGLWindow : public GLWindow {
public:
    using GLWindow::GLWindow;
    HWND Handle() const { return handle; }
};

// The colour at the centre of the buffer that glReadPixels reads.
void ExpectCentreColour(int width, int height, GLubyte red, GLubyte green, GLubyte blue) {
    GLubyte pixel[4] = {};
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], red);
    EXPECT_EQ(pixel[1], green);
    EXPECT_EQ(pixel[2], blue);
}

TEST(GLWindowTest, ContextIsCurrentUntilDestroy) {
    ProbeGLWindow window("gl window", false, 160, 120, productionStyle);
    ASSERT_TRUE(window.IsOpen());
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), SdlWindowOf(window.Handle()));

    window.Destroy();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    window.Destroy();
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    // The class went with the window, so another window can be made.
    GLWindow next("next", false, 160, 120, productionStyle);
    EXPECT_TRUE(next.IsOpen());
}

TEST(GLWindowTest, PixelFormatIsDoubleBufferedWithDepthAndNoStencil) {
    GLWindow window("format", false, 160, 120, productionStyle);
    // Exactly the format asked for, although deeper depth buffers exist.
    GLint depth = 0;
    GLint stencil = -1;
    GLint red = 0;
    GLboolean doubleBuffered = GL_FALSE;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 0);
    EXPECT_EQ(red, 8);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
}

TEST(GLWindowTest, FixedFunctionDrawingWorks) {
    GLWindow window("fixed function", false, 160, 120, productionStyle);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 0, 0);
    glRecti(-1, -1, 1, 1);
    ExpectCentreColour(160, 120, 255, 0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLWindowTest, UpdateShowsTheBackBuffer) {
    ProbeGLWindow window("swap", false, 160, 120, productionStyle);
    SDL_Window* sdlWindow = SdlWindowOf(window.Handle());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_NE(ShownPixel(sdlWindow, 80, 60), 0x00FF00u);
    window.Update();
    EXPECT_EQ(ShownPixel(sdlWindow, 80, 60), 0x00FF00u);
}

TEST(GLWindowTest, FullscreenHiMomOpensAndLoadsExtensions) {
    GLWindow window("hi mom", true, 1280, 720, productionStyle);
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(window.GetWidth(), 1280);
    EXPECT_EQ(window.GetHeight(), 720);
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "hi mom");
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_NO_THROW(LoadExtensions());

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Update();
    EXPECT_EQ(ShownPixel(sdlWindow, 1279, 719), 0x0000FFu);
    ShowCursor(TRUE);
}

}  // namespace

namespace {

// The swap interval the window's context was left with, and the extensions
// the stand-in named for it.
std::string SwapSetting() {
    auto extensions = reinterpret_cast<const char* (*)()>(wglGetProcAddress("wglGetExtensionsStringEXT"));
    return std::string("interval ") + std::to_string(SDL_GL_GetSwapInterval()) + ", offered \"" +
           (extensions ? extensions() : "no lookup") + "\"";
}

// One frame a refresh where the system's GL can set the swap interval:
// Mesa's EGL without a display can. Its GLX under Xvfb cannot, and there
// nothing changes, so the tests and benchmarks keep their meaning.
TEST(GLWindowTest, AsksForOneFrameARefreshWhereTheSystemCanSetIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            GLWindow windowed("offscreen", false, 64, 32, productionStyle);
            std::fprintf(stderr, "%s\n", SwapSetting().c_str());
            // Mesa's EGL driver leaves allocations of its own at exit.
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^interval 1, offered \"WGL_EXT_swap_control\"\n$");
    // After the child: the child runs this test from its start, and SDL must
    // start there without a display.
    GLWindow window("gl window", false, 160, 120, productionStyle);
    EXPECT_EQ(SwapSetting(), "interval 0, offered \"WGL_EXT_swap_control\"");
}

}  // namespace
