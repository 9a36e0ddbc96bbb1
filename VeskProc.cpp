/*
 * Keeps one render target and one program in a single instance, built on first access, so a
 * current OpenGL context must exist by then. A frame is drawn into GetTarget's framebuffer; the
 * caller then binds the destination, sets the viewport and calls Apply.
 */
#include "VeskProc.h"

#include "Extensions.h"
#include "Program.h"
#include "RenderTarget.h"
#include "Shader.h"
#include "Sync.h"
#include "Texture.h"

VeskProc& VeskProc::Instance() {
    static VeskProc instance;
    return instance;
}

RenderTarget& VeskProc::GetTarget() { return *Instance().inputTarget; }

VeskProc::VeskProc() {
    try {
        inputTarget = new RenderTarget(1280, 720, true);
        MakeAll(Resources());
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever was already made is
        // freed here. The next Instance call tries again.
        Release();
        throw;
    }
}

VeskProc::~VeskProc() { Release(); }

std::vector<Resource> VeskProc::Resources() {
    return {ProgramResource("Data/VeskProc.vert", "Data/VeskProc.frag", vertexShader, fragmentShader, program)};
}

// Works on a partly built instance too, since deleting null does nothing.
void VeskProc::Release() {
    delete inputTarget;
    delete vertexShader;
    delete fragmentShader;
    delete program;
    inputTarget = nullptr;
    vertexShader = nullptr;
    fragmentShader = nullptr;
    program = nullptr;
}

void VeskProc::Apply(float mix) {
    VeskProc& stage = Instance();
    Program& program = *stage.program;
    glUseProgram(program.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stage.inputTarget->textures[0]->id);

    program.SetUniform("Tex", 0);
    program.SetUniform("Time", static_cast<float>(Sync::GetTime()));
    program.SetUniform("Distortion", Sync::GetValue("Distortion"));
    program.SetUniform("Distortion2", Sync::GetValue("Distortion2"));
    program.SetUniform("Flash", Sync::GetValue("Flash"));
    program.SetUniform("Mix", mix);
    program.SetUniform("Invert", Sync::GetValue("Invert"));
    // Read into locals first, because the order in which function arguments are evaluated is
    // unspecified.
    float red = Sync::GetValue("Red");
    float green = Sync::GetValue("Green");
    float blue = Sync::GetValue("Blue");
    program.SetUniform("Color", red, green, blue);
    glRecti(-1, -1, 1, 1);

    // Unbound so that the next frame does not draw into a texture still bound for reading.
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
