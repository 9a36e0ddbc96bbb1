#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Extensions.h"
#include "ProductionData.h"

// The production's stages are made once per process and keep their GPU
// objects in the context that was current then. So every test of this
// program shares one window with its context, and one fixture Data folder
// that the working directory points at before any stage is requested.
class ProductionTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An entry point the engine does not load, for checks the tests make.
    template <typename Function>
    static Function Proc(const char* name) {
        return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }
    static GLint GetInteger(GLenum name);
    // The 2D texture bound on a texture unit; the active unit is kept.
    static GLint TextureOnUnit(GLenum unit);
    static std::vector<GLint> Viewport();

    // A value of the report (ProductionData.h) as the composite wrote it to
    // the bound framebuffer, each value over two pixels.
    static float ScreenValue(int row, int column);
    // A value of the report as a pass before the composite wrote it to the
    // bound framebuffer, one pixel a value.
    static float PassValue(int row, int column);
    // The RGBA bytes of one pixel of the bound framebuffer.
    static ProductionData::Rgba Pixel(int x, int y);
};

// The colour one picture leaves over another with alpha blending.
ProductionData::Rgba Over(const ProductionData::Rgba& top, const ProductionData::Rgba& under);
// Compares red, green and blue, within rounding.
void ExpectColour(const ProductionData::Rgba& actual, const ProductionData::Rgba& expected);
