#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Extensions.h"
#include "Window.h"

// Each test runs with a real OpenGL compatibility-profile context, current on
// a 64 x 64 engine window, and with the engine's entry points loaded. Files
// the test writes through TempPath are removed when it ends.
class GLContextFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the temporary folder, unique to this test.
    std::string TempPath(const std::string& name);
    std::string WriteText(const std::string& name, const std::string& text);
    // Writes rows from the top down with the given components per pixel;
    // the name's extension (.png, .jpg) picks the format.
    std::string WritePicture(const std::string& name, int width, int height, int components,
                             const std::vector<unsigned char>& pixels);

    // An entry point the engine does not load, for checks the tests make.
    template <typename Function>
    Function Proc(const char* name) {
        return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }

    static GLint GetInteger(GLenum name);

    std::unique_ptr<GLWindow> window;

private:
    std::vector<std::string> written;
};

// The RGBA bytes of level 0 of a bound texture image (GL_TEXTURE_2D or one
// cube face), rows from t = 0 up; its size is the one the GL reports.
std::vector<unsigned char> ReadTexels(GLenum image);
// The RGBA bytes of a rectangle of the bound read framebuffer, bottom row first.
std::vector<unsigned char> ReadPixels(int x, int y, int width, int height);
