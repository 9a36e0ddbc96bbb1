#include "VeskProc.h"

#include "Extensions.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "Screen.h"
#include "Sync.h"
#include "Texture.h"

VeskProc& VeskProc::Instance() {
    static VeskProc instance;
    return instance;
}

RenderTarget& VeskProc::GetTarget() { return *Instance().inputTarget; }

const ProgramSource VeskProc::fullPass = {"Data/VeskProc.vert", "Data/VeskProc.frag", {}};
const ProgramSource VeskProc::calmPass = {"Data/VeskProc.vert", "Data/VeskProc.frag", {"NO_TEARS_OR_NEGATIVE"}};
const ProgramSource VeskProc::stillPass = {"Data/VeskProc.vert", "Data/VeskProc.frag", {"NO_TEARS_OR_NEGATIVE", "NO_WAVES"}};

VeskProc::VeskProc() {
    try {
        inputTarget = new RenderTarget(Frame().width, Frame().height, true);
        MakeAll(Resources());
    } catch (...) {
        delete inputTarget;
        throw;
    }
}

VeskProc::~VeskProc() { delete inputTarget; }

std::vector<ShaderProgram*> VeskProc::Programs() { return {&fullProgram, &calmProgram, &stillProgram}; }

// The tears move nothing when their strength or the mix is 0, and the
// negative weighs nothing when "Invert" is 0 or below (or the mix is 0): the
// calm program then draws exactly the same picture. The waves bend nothing
// when "Distortion" or the mix is 0, and the still program leaves them out
// as well. Not-a-number fails every test and takes the fuller program.
void VeskProc::Apply(float mix) {
    VeskProc& stage = Instance();
    const float distortion = Sync::GetValue("Distortion");
    const float distortion2 = Sync::GetValue("Distortion2");
    const float flash = Sync::GetValue("Flash");
    const float invert = Sync::GetValue("Invert");
    const float red = Sync::GetValue("Red");
    const float green = Sync::GetValue("Green");
    const float blue = Sync::GetValue("Blue");
    const bool calm = (distortion2 == 0.0f || mix == 0.0f) && (invert <= 0.0f || mix == 0.0f);
    const bool still = calm && (distortion == 0.0f || mix == 0.0f);

    const ShaderProgram& chosen = still ? stage.stillProgram : calm ? stage.calmProgram : stage.fullProgram;
    chosen.Use();
    Program& program = *chosen;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stage.inputTarget->textures[0]->id);

    program.SetUniform("Tex", 0);
    program.SetUniform("Time", static_cast<float>(Sync::GetTime()));
    program.SetUniform("Distortion", distortion);
    program.SetUniform("Distortion2", distortion2);
    program.SetUniform("Flash", flash);
    program.SetUniform("Mix", mix);
    program.SetUniform("Invert", invert);
    program.SetUniform("Color", red, green, blue);
    DrawFullScreen();

    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
