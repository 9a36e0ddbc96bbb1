#pragma once

#include <vector>

#include "Resource.h"
#include "ShaderProgram.h"

class RenderTarget;

// The glow stage: the caller renders into the input target, Blur shrinks it
// to 128 x 128 and blurs it, Mix draws picture and glow together into the
// bound framebuffer. One state, made on first use and kept until exit.
class Bloom {
public:
    static Bloom& Instance();

    static RenderTarget& GetTarget();
    static void Blur();
    static void Mix(float intensity, float bgIntensity);

    // The programs: the halving copy, the blur and the composite.
    static const ProgramSource downsample;
    static const ProgramSource blur;
    static const ProgramSource mix;

    // The programs, in the order they load.
    std::vector<ShaderProgram*> Programs();
    // The programs, made from files, in the order they load.
    std::vector<Resource> Resources();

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
    RenderTarget** downsampleTargets = nullptr;  // 512, 256 and 128 pixels square
    RenderTarget** blurTargets = nullptr;        // ping-pong pair; the first holds the result
    ShaderProgram blitProgram{downsample};
    ShaderProgram blurProgram{blur};
    ShaderProgram mixProgram{mix};
};
