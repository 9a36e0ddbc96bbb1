#pragma once

#include <vector>

#include "Resource.h"

class RenderTarget;
class Shader;
class Program;

// The screen post-process: one full-screen pass of distortion, flash,
// inversion and tint, blended by a mix amount. One state, made on first use
// and kept until exit.
class VeskProc {
public:
    static VeskProc& Instance();

    static RenderTarget& GetTarget();
    // Draws the processed input target into the bound framebuffer.
    static void Apply(float mix);

    // The programs, made from files.
    std::vector<Resource> Resources();

    VeskProc(const VeskProc&) = delete;
    VeskProc& operator=(const VeskProc&) = delete;

private:
    VeskProc();
    ~VeskProc();

    void Release();

    RenderTarget* inputTarget = nullptr;
    Shader* vertexShader = nullptr;
    Shader* fragmentShader = nullptr;
    Program* program = nullptr;
    Shader* calmVertexShader = nullptr;
    Shader* calmFragmentShader = nullptr;
    Program* calmProgram = nullptr;  // for frames without tears or negative
    Shader* stillVertexShader = nullptr;
    Shader* stillFragmentShader = nullptr;
    Program* stillProgram = nullptr;  // for calm frames that do not bend either
};
