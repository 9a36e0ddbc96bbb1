#pragma once

#include <vector>

#include "Stage.h"

class RenderTarget;

// The screen post-process: one full-screen pass of distortion, flash,
// inversion and tint, blended by a mix amount. One state, made on first use
// and kept until exit.
class VeskProc : public Stage {
public:
    static VeskProc& Instance();

    static RenderTarget& GetTarget();
    // Draws the processed input target into the bound framebuffer.
    static void Apply(float mix);

    // The programs, from one pair of files. The calm one leaves out the
    // tears and the negative, for the frames that have neither; the still
    // one leaves out the waves as well, for calm frames that do not bend.
    static const ProgramSource fullPass;
    static const ProgramSource calmPass;
    static const ProgramSource stillPass;

    std::vector<ShaderProgram*> Programs() override;

    VeskProc(const VeskProc&) = delete;
    VeskProc& operator=(const VeskProc&) = delete;

private:
    VeskProc();
    ~VeskProc();

    RenderTarget* inputTarget = nullptr;
    ShaderProgram fullProgram{fullPass};
    ShaderProgram calmProgram{calmPass};
    ShaderProgram stillProgram{stillPass};
};
