// Speed of the engine's own work in one frame of the production, the work
// on the main thread that is not the OpenGL driver's: the camera build from
// the Eye tracks, the uniform look-ups by name, and the two together with
// the frame's other track reads.
//
// The programs here declare the production's uniforms under the names and
// types it sets them with, so each look-up finds a live uniform as it does
// in the production. Runs in a small window of its own: under Xvfb, or with
// SDL's offscreen driver when there is no display.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <oru/Exception.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Extensions.h"
#include "FrameTracks.h"
#include "Program.h"
#include "Shader.h"
#include "Sobrel.h"
#include "Sync.h"
#include "Window.h"

namespace {

enum ProgramName { Scene, Blit, PostProcess, Blur, Mix, programCount };
enum class Kind { Float, Vector3, Matrix, Picture, Cube };

struct UniformSet {
    ProgramName program;
    const char* name;
    Kind kind;
};

// Every uniform set of one frame, in the production's order: the scene, the
// copy into the post-process target, the post-process, the bloom's three
// downsamples and six blur passes, and the final mix.
const UniformSet frameUniforms[] = {
    {Scene, "Time", Kind::Float}, {Scene, "RotationTime", Kind::Float}, {Scene, "View", Kind::Matrix},
    {Scene, "ViewRotation", Kind::Matrix}, {Scene, "SkyboxTex", Kind::Cube}, {Scene, "SkyboxMix", Kind::Float},
    {Scene, "Color", Kind::Float}, {Scene, "AoFactor", Kind::Float}, {Scene, "Cutouts", Kind::Float},
    {Scene, "Slashes", Kind::Float}, {Scene, "PlaneDistance", Kind::Float}, {Scene, "RotationMix", Kind::Float},
    {Blit, "Tex", Kind::Picture}, {Blit, "Width", Kind::Float}, {Blit, "Height", Kind::Float},
    {PostProcess, "Tex", Kind::Picture}, {PostProcess, "Time", Kind::Float}, {PostProcess, "Distortion", Kind::Float},
    {PostProcess, "Distortion2", Kind::Float}, {PostProcess, "Flash", Kind::Float}, {PostProcess, "Mix", Kind::Float},
    {PostProcess, "Invert", Kind::Float}, {PostProcess, "Color", Kind::Vector3},
    {Blit, "Tex", Kind::Picture}, {Blit, "Width", Kind::Float}, {Blit, "Height", Kind::Float},
    {Blit, "Width", Kind::Float}, {Blit, "Height", Kind::Float}, {Blit, "Width", Kind::Float},
    {Blit, "Height", Kind::Float},
    {Blur, "Tex", Kind::Picture}, {Blur, "Delta", Kind::Float}, {Blur, "Delta", Kind::Float},
    {Blur, "Delta", Kind::Float}, {Blur, "Delta", Kind::Float}, {Blur, "Delta", Kind::Float},
    {Blur, "Delta", Kind::Float},
    {Mix, "Tex", Kind::Picture}, {Mix, "BlurTex", Kind::Picture}, {Mix, "Intensity", Kind::Float},
    {Mix, "BgIntensity", Kind::Float},
};

// A fragment stage that declares the program's uniforms and uses each one,
// so that none is optimised away.
std::string FragmentSource(ProgramName program) {
    std::string declarations, sum = "0.0";
    for (const UniformSet& uniform : frameUniforms) {
        std::string name = uniform.name;
        if (uniform.program != program || declarations.find(" " + name + ";") != std::string::npos) continue;
        switch (uniform.kind) {
            case Kind::Float: declarations += "uniform float " + name + ";\n"; sum += " + " + name; break;
            case Kind::Vector3: declarations += "uniform vec3 " + name + ";\n"; sum += " + " + name + ".x"; break;
            case Kind::Matrix: declarations += "uniform mat4 " + name + ";\n"; sum += " + " + name + "[0][0]"; break;
            case Kind::Picture:
                declarations += "uniform sampler2D " + name + ";\n";
                sum += " + texture2D(" + name + ", vec2(0.5)).r";
                break;
            case Kind::Cube:
                declarations += "uniform samplerCube " + name + ";\n";
                sum += " + textureCube(" + name + ", vec3(1.0)).r";
                break;
        }
    }
    return "#version 120\n" + declarations + "void main() { gl_FragColor = vec4(" + sum + "); }\n";
}

// What the benchmarks share: a window with its context, the production's
// track files and programs in a folder of their own, and the sync clock
// driven by a player that steps one 60 Hz frame at a time.
struct Bench {
    Bench();
    ~Bench();

    std::string folder;
    std::unique_ptr<GLWindow> window;
    std::vector<std::unique_ptr<Shader>> shaders;
    std::unique_ptr<Program> programs[programCount];
    SteppingAudio audio;
};

Bench* bench = nullptr;

Bench::Bench() {
    folder = (std::filesystem::temp_directory_path() / "frame-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
    std::filesystem::create_directory(folder + "/Data");
    WriteFrameTracks(folder + "/Data/");
    std::ofstream(folder + "/Data/bench.vert") << "#version 120\nvoid main() { gl_Position = gl_Vertex; }\n";
    for (int program = 0; program < programCount; ++program)
        std::ofstream(folder + "/Data/bench" + std::to_string(program) + ".frag")
            << FragmentSource(static_cast<ProgramName>(program));
    // The sync clock reads its tracks from Data/ below the working folder.
    if (chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter " + folder);

    window = std::make_unique<GLWindow>("frame bench", false, 64, 64, 0xCA0000);
    LoadExtensions();
    shaders.push_back(std::make_unique<Shader>("Data/bench.vert", GL_VERTEX_SHADER));
    for (int program = 0; program < programCount; ++program) {
        std::string path = "Data/bench" + std::to_string(program) + ".frag";
        shaders.push_back(std::make_unique<Shader>(path.c_str(), GL_FRAGMENT_SHADER));
        programs[program] = std::make_unique<Program>(shaders.front().get(), shaders.back().get());
    }
    // Each look-up must find its uniform, as in the production.
    for (const UniformSet& uniform : frameUniforms)
        if (glGetUniformLocation(programs[uniform.program]->id, uniform.name) < 0)
            throw std::runtime_error(std::string("no uniform ") + uniform.name);
    Sync::SetAudio(&audio);
    Sync::SetRowRate(18.666666666666668);
    // Loads every track in the production's order, so the store is searched as in a frame.
    for (const char* name : frameTracks) Sync::GetValue(name);
}

Bench::~Bench() {
    for (std::unique_ptr<Program>& program : programs) program.reset();
    shaders.clear();
    window.reset();
    std::filesystem::remove_all(folder);
}

// Sets every uniform of one frame, switching programs as the production does.
void SetFrameUniforms(const Sobrel::Camera& camera, float value) {
    ProgramName current = programCount;
    for (const UniformSet& uniform : frameUniforms) {
        Program& program = *bench->programs[uniform.program];
        if (uniform.program != current) glUseProgram(program.id);
        current = uniform.program;
        switch (uniform.kind) {
            case Kind::Float: program.SetUniform(uniform.name, value); break;
            case Kind::Vector3: program.SetUniform(uniform.name, value, value, value); break;
            case Kind::Matrix: program.SetUniform(uniform.name, camera.view.m); break;
            case Kind::Picture:
            case Kind::Cube: program.SetUniform(uniform.name, 0); break;  // texture unit 0
        }
    }
    glUseProgram(0);
}

bool IsCameraTrack(const char* name) { return std::strncmp(name, "Eye", 3) == 0; }

void CameraBuild(benchmark::State& state) {
    for (auto _ : state) {
        bench->audio.Step();
        benchmark::DoNotOptimize(Sobrel::BuildCamera());
    }
}
BENCHMARK(CameraBuild);

void UniformLookups(benchmark::State& state) {
    Sobrel::Camera camera = Sobrel::BuildCamera();
    for (auto _ : state) SetFrameUniforms(camera, 0.5f);
    state.counters["uniforms"] = sizeof frameUniforms / sizeof frameUniforms[0];
}
BENCHMARK(UniformLookups);

// Every track read of a frame, the camera among them, and every uniform set.
void EngineWorkOfOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench->audio.Step();
        Sobrel::Camera camera = Sobrel::BuildCamera();
        float sum = 0.0f;
        for (const char* name : frameTracks)
            if (!IsCameraTrack(name)) sum += Sync::GetValue(name);
        SetFrameUniforms(camera, sum);
    }
}
BENCHMARK(EngineWorkOfOneFrame);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        Bench shared;
        bench = &shared;
        const GLubyte* renderer = glGetString(GL_RENDERER);
        benchmark::AddCustomContext("renderer", renderer ? reinterpret_cast<const char*>(renderer) : "unknown");
        benchmark::RunSpecifiedBenchmarks();
        bench = nullptr;
    } catch (const Oru::Exception& error) {
        std::fprintf(stderr, "frame_bench: %s\n", Oru::FatalReportText(error).GetData());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
