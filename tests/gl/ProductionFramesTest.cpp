// The production's frames rendered offscreen through the real effect chain
// at chosen moments (one or more per shot, and the hits): each must be a
// composed picture, never blank and never a flat colour. The picture read is
// the bloom stage's input: the scene, its pictures and the post-process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bloom.h"
#include "FixedAudio.h"
#include "GLContextFixture.h"
#include "RenderTarget.h"
#include "Sobrel.h"
#include "Sync.h"
#include "Texture.h"
#include "VeskProc.h"

namespace {

const double rowRate = 56.0 / 3.0;

struct Brightness {
    double mean;
    double deviation;
};

Brightness Measure(const std::vector<unsigned char>& rgba) {
    double sum = 0, squares = 0;
    size_t count = rgba.size() / 4;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        double luma = (0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2]) / 255.0;
        sum += luma;
        squares += luma * luma;
    }
    double mean = sum / count;
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

// The effects read Data/ relative to the working folder, as the production
// does from the repository root.
class ProductionFramesTest : public GLContextFixture {
protected:
    void SetUp() override {
        GLContextFixture::SetUp();
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        previousFolder = folder;
        ASSERT_EQ(chdir(SOURCE_DIR), 0);
        Sync::SetAudio(&audio);
        Sync::SetRowRate(rowRate);
    }

    void TearDown() override {
        Sync::SetAudio(nullptr);
        EXPECT_EQ(chdir(previousFolder.c_str()), 0);
        GLContextFixture::TearDown();
    }

    std::vector<unsigned char> RenderRow(double row) {
        audio.seconds = row / rowRate;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Sobrel::Instance().Render(audio.seconds);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "row " << row;
        glBindTexture(GL_TEXTURE_2D, Bloom::GetTarget().textures[0]->id);
        std::vector<unsigned char> picture = ReadTexels(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return picture;
    }

    FixedAudio audio;
    std::string previousFolder;
};

}  // namespace

TEST_F(ProductionFramesTest, EveryMomentShowsAComposedPicture) {
    VeskProc::Instance();
    Bloom::Instance();
    const double rows[] = {0,   40,  100, 130, 180, 236, 256, 258, 300, 350, 384,
                           440, 505, 512, 548, 572, 596, 608, 615};
    for (double row : rows) {
        Brightness b = Measure(RenderRow(row));
        EXPECT_GT(b.mean, 0.03) << "blank at row " << row;
        EXPECT_LT(b.mean, 0.92) << "washed out at row " << row;
        EXPECT_GT(b.deviation, 0.04) << "flat at row " << row;
    }
}
