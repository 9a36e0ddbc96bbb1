/*
 * Shrinks the picture in the input target to a small square, blurs it there, and draws from both
 * the picture and its blur. One shared instance, made on first use, owns the targets and programs.
 * The picture must be in GetTarget's target before Blur runs, and Blur must run before Mix, which
 * samples what was last left in blurTargets[0]. Blur's helpers rely on state it has set up: the
 * bound program, texture unit 0 and the last viewport.
 */
#include "Bloom.h"

#include "Extensions.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "Screen.h"
#include "Texture.h"

namespace {

// Each step halves the picture, down to the glow's size, where it is blurred.
const int downsampleSizes[3] = {4 * glowSize, 2 * glowSize, glowSize};

// GL_CLAMP, not GL_CLAMP_TO_EDGE: edge texels blend with the border colour.
void ClampEdges(RenderTarget& target) {
    glBindTexture(GL_TEXTURE_2D, target.textures[0]->id);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<float>(GL_CLAMP));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<float>(GL_CLAMP));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void DeleteAt(RenderTarget** targets, int index) {
    if (targets) delete targets[index];
}

}  // namespace

const ProgramSource Bloom::downsample = {"Data/Blit.vert", "Data/Blit.frag", {}};
const ProgramSource Bloom::blur = {"Data/Blit.vert", "Data/Blur.frag", {}};
const ProgramSource Bloom::mix = {"Data/Blit.vert", "Data/Mix.frag", {}};

Bloom& Bloom::Instance() {
    static Bloom instance;
    return instance;
}

RenderTarget& Bloom::GetTarget() { return *Instance().inputTarget; }

Bloom::Bloom() {
    try {
        Load();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the targets made so far
        // are freed here.
        Release();
        throw;
    }
}

Bloom::~Bloom() { Release(); }

void Bloom::Load() {
    // The parentheses fill both arrays with null, so Release can delete slots that were never
    // reached.
    downsampleTargets = new RenderTarget*[3]();
    blurTargets = new RenderTarget*[2]();
    inputTarget = new RenderTarget(Frame().width, Frame().height, true);
    for (int level = 0; level < 3; ++level)
        downsampleTargets[level] = new RenderTarget(downsampleSizes[level], downsampleSizes[level], false);
    for (int level = 0; level < 3; ++level) ClampEdges(*downsampleTargets[level]);
    for (int i = 0; i < 2; ++i) {
        blurTargets[i] = new RenderTarget(glowSize, glowSize, false);
        ClampEdges(*blurTargets[i]);
    }

    MakeAll(Resources());
}

std::vector<ShaderProgram*> Bloom::Programs() { return {&blitProgram, &blurProgram, &mixProgram}; }

// Called once, by the destructor or by a load that failed part way, which
// may have made either array without the other; the programs go with the
// stage.
void Bloom::Release() {
    delete inputTarget;
    DeleteAt(downsampleTargets, 0);
    DeleteAt(blurTargets, 0);
    DeleteAt(downsampleTargets, 1);
    DeleteAt(blurTargets, 1);
    DeleteAt(downsampleTargets, 2);
    delete[] downsampleTargets;
    delete[] blurTargets;
}

// Only the viewport is saved and restored; the depth test stays off.
void Bloom::Blur() {
    Bloom& bloom = Instance();
    glPushAttrib(GL_VIEWPORT_BIT);
    glDisable(GL_DEPTH_TEST);

    bloom.blitProgram.Use();
    bloom.blitProgram->SetUniform("Tex", 0);
    unsigned source = bloom.inputTarget->textures[0]->id;
    // With glowSize 128 the picture goes through squares of 512, 256 and 128, each level reading
    // the one before.
    for (int level = 0; level < 3; ++level) {
        bloom.Downsample(level, source);
        source = bloom.downsampleTargets[level]->textures[0]->id;
    }

    bloom.blurProgram.Use();
    bloom.blurProgram->SetUniform("Tex", 0);
    // This pass writes blurTargets[1] because the loop begins by reading it. The viewport is still
    // the last level's glowSize square, which is also the blur targets' size.
    bloom.BlurPass(1.0f, *bloom.blurTargets[1], source);
    // Destinations run 0, 1, 0, 1, 0: the number of passes must stay odd for the result to end in
    // blurTargets[0], where Mix reads it.
    for (int pass = 0; pass < 5; ++pass) {
        // After the first round, the texture still bound is the one about to be drawn into, so it
        // is released first.
        glBindTexture(GL_TEXTURE_2D, 0);
        RenderTarget& destination = *bloom.blurTargets[pass % 2];
        RenderTarget& other = *bloom.blurTargets[1 - pass % 2];
        bloom.BlurPass(pass == 0 ? 1.0f : 0.25f, destination, other.textures[0]->id);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glPopAttrib();
}

void Bloom::Downsample(int level, unsigned sourceTexture) {
    float size = static_cast<float>(downsampleSizes[level]);
    glViewport(0, 0, downsampleSizes[level], downsampleSizes[level]);
    blitProgram->SetUniform("Width", size);
    blitProgram->SetUniform("Height", size);
    glBindFramebuffer(GL_FRAMEBUFFER, downsampleTargets[level]->framebuffer);
    // Later levels and the blur passes stay on unit 0, the one Tex names.
    if (level == 0) glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    DrawFullScreen();
}

void Bloom::BlurPass(float delta, RenderTarget& destination, unsigned sourceTexture) {
    blurProgram->SetUniform("Delta", delta);
    glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    DrawFullScreen();
}

// Draws into whichever framebuffer and viewport are current. Blur leaves framebuffer 0 bound, so
// any other output has to be bound between the two calls.
void Bloom::Mix(float intensity, float bgIntensity) {
    Bloom& bloom = Instance();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom.blurTargets[0]->textures[0]->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, bloom.inputTarget->textures[0]->id);

    bloom.mixProgram.Use();
    Program& program = *bloom.mixProgram;
    program.SetUniform("Tex", 0);
    program.SetUniform("BlurTex", 1);
    program.SetUniform("Intensity", intensity);
    program.SetUniform("BgIntensity", bgIntensity);
    DrawFullScreen();
    glUseProgram(0);
}
