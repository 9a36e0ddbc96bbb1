#pragma once

#include <vector>

#include "Stage.h"

class RenderTarget;

// The glow stage: the caller renders into the input target, Blur shrinks it
// to the glow's size (Screen.h) and blurs it, Mix draws picture and glow
// together into the bound framebuffer. One state, made on first use and
// kept until exit.
class Bloom : public Stage {
public:
    static Bloom& Instance();

    static RenderTarget& GetTarget();
    static void Blur();
    static void Mix(float intensity, float bgIntensity);

    // The programs: the halving copy, the blur and the composite.
    static const ProgramSource downsample;
    static const ProgramSource blur;
    static const ProgramSource mix;

    std::vector<ShaderProgram*> Programs() override;

    Bloom(const Bloom&) = delete;
    Bloom& operator=(const Bloom&) = delete;

private:
    Bloom();
    ~Bloom();

    void Load();
    void Release();
    void Downsample(int level, unsigned sourceTexture);
    void BlurPass(float delta, RenderTarget& destination, unsigned sourceTexture);

    RenderTarget* inputTarget = nullptr;
    RenderTarget** downsampleTargets = nullptr;  // 4, 2 and 1 times the glow's size, square
    RenderTarget** blurTargets = nullptr;        // ping-pong pair; the first holds the result
    ShaderProgram blitProgram{downsample};
    ShaderProgram blurProgram{blur};
    ShaderProgram mixProgram{mix};
};
