// Speed of the engine's own work in one frame of the production, the work
// on the main thread that is not the OpenGL driver's: the camera build from
// the Eye tracks, the frame's track reads, the uniform look-ups by name, and
// all of it together.
//
// Nothing here is a copy of the production: it is built from the real
// Data/ (run from the repository's root), and one real frame, recorded at
// start, gives the tracks the frame reads (the clock's store holds them in
// the order of their first read) and every uniform it sets, on its own
// programs, with the same calls. The clock is then driven by a player that
// steps one 60 Hz frame at a time over the timeline. Needs an OpenGL
// context: under Xvfb, or with SDL's offscreen driver when there is no display.

#include <benchmark/benchmark.h>

#include <oru/Exception.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Demo.h"
#include "Extensions.h"
#include "FixedAudio.h"
#include "Sobrel.h"
#include "SyncState.h"
#include "Window.h"

namespace {

// A player whose position the benchmark moves on by one 60 Hz frame at a time.
class SteppingAudio : public FixedAudio {
public:
    // The next frame, wrapping round at the end of the 33 s timeline.
    void Step() {
        frame = (frame + 1) % (33 * 60);
        seconds = frame * (1.0 / 60.0);
    }

    long frame = 0;
};

// One uniform set of the recorded frame: the program in use, the name looked
// up, and the call that set it with its values.
struct UniformSet {
    enum class Call { Float, Int, Vector3, Matrix };
    GLuint program;
    std::string name;
    Call call;
    GLfloat values[16];
    GLint integer;
};

// The recording: wrappers around the engine's entry points for one frame.
// A set is recorded with the look-up by name that comes before it; the
// uniforms that take a track are set at the location their program kept
// (ShaderProgram::Use), with no look-up, and are passed on unrecorded.
struct Recorder {
    static inline std::vector<UniformSet> sets;
    static inline bool lookedUp = false;  // the last set has its look-up and not yet its call
    static inline GLuint program = 0;
    static inline PFNGLUSEPROGRAMPROC useProgram;
    static inline PFNGLGETUNIFORMLOCATIONPROC getUniformLocation;
    static inline PFNGLUNIFORM1FPROC uniform1f;
    static inline PFNGLUNIFORM1IPROC uniform1i;
    static inline PFNGLUNIFORM3FPROC uniform3f;
    static inline PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv;

    static void UseProgram(GLuint id) {
        program = id;
        useProgram(id);
    }
    static GLint GetUniformLocation(GLuint id, const GLchar* name) {
        sets.push_back({id, name, UniformSet::Call::Float, {}, 0});
        lookedUp = true;
        return getUniformLocation(id, name);
    }
    // The set that this call completes, or null for a call without a look-up.
    static UniformSet* Completed() {
        UniformSet* set = lookedUp ? &sets.back() : nullptr;
        lookedUp = false;
        return set;
    }
    static void Uniform1f(GLint location, GLfloat x) {
        if (UniformSet* set = Completed()) set->values[0] = x;
        uniform1f(location, x);
    }
    static void Uniform1i(GLint location, GLint x) {
        if (UniformSet* set = Completed()) {
            set->call = UniformSet::Call::Int;
            set->integer = x;
        }
        uniform1i(location, x);
    }
    static void Uniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z) {
        if (UniformSet* set = Completed()) {
            set->call = UniformSet::Call::Vector3;
            set->values[0] = x, set->values[1] = y, set->values[2] = z;
        }
        uniform3f(location, x, y, z);
    }
    static void UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* matrix) {
        if (UniformSet* set = Completed()) {
            set->call = UniformSet::Call::Matrix;
            std::memcpy(set->values, matrix, sizeof set->values);
        }
        uniformMatrix4fv(location, count, transpose, matrix);
    }

    // Renders one frame of the production with the wrappers in place.
    static void RecordFrame(Demo& demo) {
        useProgram = glUseProgram, getUniformLocation = glGetUniformLocation, uniform1f = glUniform1f,
        uniform1i = glUniform1i, uniform3f = glUniform3f, uniformMatrix4fv = glUniformMatrix4fv;
        glUseProgram = &UseProgram, glGetUniformLocation = &GetUniformLocation, glUniform1f = &Uniform1f,
        glUniform1i = &Uniform1i, glUniform3f = &Uniform3f, glUniformMatrix4fv = &UniformMatrix4fv;
        bool rendered = demo.Frame();
        glFinish();
        glUseProgram = useProgram, glGetUniformLocation = getUniformLocation, glUniform1f = uniform1f,
        glUniform1i = uniform1i, glUniform3f = uniform3f, glUniformMatrix4fv = uniformMatrix4fv;
        if (!rendered) throw std::runtime_error("the timeline ended before the recorded frame");
    }
};

// What the benchmarks share: a window, the production built from Data/, one
// recorded frame, and the stepping player driving the clock.
struct Bench {
    Bench();

    std::unique_ptr<GLWindow> window;
    std::unique_ptr<Demo> demo;
    SteppingAudio audio;
    std::vector<const char*> tracks;  // as the frame reads them, the camera's among them
};

Bench* bench = nullptr;

Bench::Bench() {
    window = std::make_unique<GLWindow>("frame bench", false, 64, 64, 0xCA0000);
    LoadExtensions();
    demo = std::make_unique<Demo>();
    Sync::SetAudio(&audio);
    audio.frame = 33 * 30;  // about 16.5 s, a busy moment of the drop
    audio.Step();
    Recorder::RecordFrame(*demo);
    if (Recorder::sets.empty()) throw std::runtime_error("the recorded frame set no uniform");
    TrackStore* store = Sync::Instance().store;
    for (int i = 0; i < store->count; ++i) tracks.push_back(store->tracks[i]->name);
}

bool IsCameraTrack(const char* name) { return std::strncmp(name, "Eye", 3) == 0; }

// Sets every uniform of the recorded frame, switching programs as the production did.
void SetFrameUniforms() {
    GLuint current = 0;
    for (const UniformSet& set : Recorder::sets) {
        if (set.program != current) glUseProgram(set.program);
        current = set.program;
        GLint location = glGetUniformLocation(set.program, set.name.c_str());
        switch (set.call) {
            case UniformSet::Call::Float: glUniform1f(location, set.values[0]); break;
            case UniformSet::Call::Int: glUniform1i(location, set.integer); break;
            case UniformSet::Call::Vector3: glUniform3f(location, set.values[0], set.values[1], set.values[2]); break;
            case UniformSet::Call::Matrix: glUniformMatrix4fv(location, 1, GL_FALSE, set.values); break;
        }
    }
    glUseProgram(0);
}

float ReadFrameTracks(bool withCamera) {
    float sum = 0.0f;
    for (const char* name : bench->tracks)
        if (withCamera || !IsCameraTrack(name)) sum += Sync::GetValue(name);
    return sum;
}

void CameraBuild(benchmark::State& state) {
    for (auto _ : state) {
        bench->audio.Step();
        benchmark::DoNotOptimize(Sobrel::BuildCamera());
    }
}
BENCHMARK(CameraBuild);

void FrameOfTrackReads(benchmark::State& state) {
    for (auto _ : state) {
        bench->audio.Step();
        benchmark::DoNotOptimize(ReadFrameTracks(true));
    }
    state.counters["tracks"] = static_cast<double>(bench->tracks.size());
}
BENCHMARK(FrameOfTrackReads);

void UniformLookups(benchmark::State& state) {
    for (auto _ : state) SetFrameUniforms();
    state.counters["uniforms"] = static_cast<double>(Recorder::sets.size());
}
BENCHMARK(UniformLookups);

// Every track read of a frame, the camera's through the camera build, and every uniform set.
void EngineWorkOfOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench->audio.Step();
        benchmark::DoNotOptimize(Sobrel::BuildCamera());
        benchmark::DoNotOptimize(ReadFrameTracks(false));
        SetFrameUniforms();
    }
}
BENCHMARK(EngineWorkOfOneFrame);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The production starts its music; nothing needs to hear it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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
