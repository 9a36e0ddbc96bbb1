// The cost of a change to the scene shader: the scene's full program, made
// from Data/Sobrel.frag as the production makes it, against the same
// program made from another version of that file, in one run. Whole-frame
// figures scatter too much on a shared machine to show a few per cent of
// one pass; this draws only that pass.
//
// At 15 moments from 8 s to 32.5 s the two programs each draw the rectangle
// of the scene's target that the production gives the full program (the
// sculpture's bounds), in turns and in alternating order, every draw
// finished before and after it is timed. A round sums each program's times
// over the moments; the figure is the median of the rounds' ratios, the
// file's program over the other. The program against itself is measured
// the same way first: how far that is from 1 is the noise of this run.
//
//   git show HEAD~1:Data/Sobrel.frag > /tmp/before.frag
//   scripts/on-virtual-display.sh build/bin/scene_program_ab /tmp/before.frag
//
// Run it from the production's folder, under Xvfb when there is no display.

#include <oru/Exception.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "CubeTexture.h"
#include "Demo.h"
#include "Extensions.h"
#include "FixedAudio.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "Resource.h"
#include "ScenePieces.h"
#include "Screen.h"
#include "ShaderProgram.h"
#include "Sobrel.h"
#include "Sync.h"
#include "Window.h"

namespace {

const int momentCount = 15;

struct Rounds {
    double median, lowest, highest;
};

class SceneProgramBench {
public:
    SceneProgramBench() : window("scene program bench", false, 64, 64, 0xCA0000) {
        LoadExtensions();
        demo = std::make_unique<Demo>();
        Sync::SetAudio(&audio);
        target = std::make_unique<RenderTarget>(Frame().sceneWidth, Frame().sceneHeight, false);
        skybox = std::make_unique<CubeTexture>("Data/skyboxlol.jpg");
    }

    // Seconds that program takes to draw the sculpture's bounds at seconds.
    double Draw(const ShaderProgram& program, double seconds) {
        audio.seconds = seconds;
        const Sobrel::Camera camera = Sobrel::BuildCamera();
        const float bound =
            MarchBound(Sobrel::SculptureSizeOf(Sobrel::sculptureConstants.path), Sync::GetValue("Slashes"));
        BeginPass(target->framebuffer);
        glBindTexture(GL_TEXTURE_CUBE_MAP, skybox->id);
        program.Use();
        program->SetUniform("Time", static_cast<float>(seconds));
        program->SetUniform("View", camera.view.m);
        program->SetUniform("ViewRotation", camera.viewRotation.m);
        program->SetUniform("SkyboxTex", 0);
        program->SetUniform("MarchBound", bound);
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        DrawPixels(SculptureBounds(camera, bound));
        glFinish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The median, lowest and highest of the rounds' ratios of a's time to b's.
    Rounds Compare(const ShaderProgram& a, const ShaderProgram& b, int rounds) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            double timeA = 0.0, timeB = 0.0;
            for (int i = 0; i < momentCount; ++i) {
                const double seconds = 8.0 + i * 1.75;
                if ((round + i) % 2 == 0) {
                    timeA += Draw(a, seconds);
                    timeB += Draw(b, seconds);
                } else {
                    timeB += Draw(b, seconds);
                    timeA += Draw(a, seconds);
                }
            }
            ratios.push_back(timeA / timeB);
        }
        std::sort(ratios.begin(), ratios.end());
        return {ratios[ratios.size() / 2], ratios.front(), ratios.back()};
    }

private:
    GLWindow window;
    std::unique_ptr<Demo> demo;
    FixedAudio audio;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<CubeTexture> skybox;
};

ShaderProgram MadeFrom(const std::string& fragmentPath) {
    ShaderProgram program{ProgramSource{Sobrel::fullScene.vertexPath, fragmentPath, Sobrel::fullScene.leaveOut,
                                        Sobrel::fullScene.constants}};
    ProgramResource(program).make(nullptr);
    return program;
}

void Print(const char* what, const Rounds& rounds) {
    std::printf("%-34s %.3f (rounds from %.3f to %.3f)\n", what, rounds.median, rounds.lowest, rounds.highest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: scene_program_ab OTHER.frag [ROUNDS]\n"
                             "Compares the scene's full program made from Data/Sobrel.frag with the one\n"
                             "made from OTHER.frag; ROUNDS is 40 unless given.\n");
        return 2;
    }
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 40;
    if (rounds < 1) {
        std::fprintf(stderr, "scene_program_ab: ROUNDS must be a whole number of at least 1, not %s\n", argv[2]);
        return 2;
    }
    // The production starts its music; nothing needs to hear it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        SceneProgramBench bench;
        const ShaderProgram current = MadeFrom(Sobrel::fullScene.fragmentPath);
        const ShaderProgram twin = MadeFrom(Sobrel::fullScene.fragmentPath);
        const ShaderProgram other = MadeFrom(argv[1]);
        std::printf("%d rounds of %d moments, the scene's target %d x %d\n", rounds, momentCount,
                    Frame().sceneWidth, Frame().sceneHeight);
        Print("Sobrel.frag / itself (the noise)", bench.Compare(current, twin, rounds));
        Print(("Sobrel.frag / " + std::string(argv[1])).c_str(), bench.Compare(current, other, rounds));
    } catch (const Oru::Exception& error) {
        std::fprintf(stderr, "scene_program_ab: %s\n", Oru::FatalReportText(error).GetData());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene_program_ab: %s\n", error.what());
        return 1;
    }
    return 0;
}
