#include "Demo.h"

#include "Bloom.h"
#include "Extensions.h"
#include "GlError.h"
#include "ShaderScenes.h"
#include "Sobrel.h"
#include "Sync.h"
#include "VeskProc.h"
#include "Win32.h"

namespace {

// The "Part" track's value truncated toward zero. Values whose truncation
// no int holds (not a number, out of range) give -1, which no list holds.
// The bounds are compared in double precision, where they are exact.
int EffectIndex(float part) {
    double value = part;
    if (!(value > -2147483649.0 && value < 2147483648.0)) return -1;
    return static_cast<int>(value);
}

}  // namespace

// The scenes' chain is known from the track files, which the clock lists.
Demo::Demo(const ProductionSettings& settings)
    : settings(settings), sceneChain(settings.scenes.empty() ? PostChain{false, false} : PostChain::OfTracks()) {
    Sync::SetAudio(&audio);
    Sync::SetRowRate(settings.RowRate());

    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glLineWidth(1.0f);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    Stages();
    if (!settings.scenes.empty()) scenes = std::make_unique<ShaderScenes>(settings, sceneChain);
    const int count = settings.scenes.empty() ? 1 : settings.scenes.rbegin()->first + 1;
    for (int part = 0; part < count; ++part)
        effects.Add(part == 0 && HasSculpture() ? &Sobrel::Instance() : scenes->Scene(part));

    Oru::String music(settings.Music().c_str());
    audio.StartStream(music.GetData());
}

Demo::~Demo() = default;

std::vector<Stage*> Demo::Stages() {
    const bool sculpture = HasSculpture();
    std::vector<Stage*> stages;
    if (sculpture || sceneChain.postProcess) stages.push_back(&VeskProc::Instance());
    if (sculpture || sceneChain.glow) stages.push_back(&Bloom::Instance());
    if (sculpture) stages.push_back(&Sobrel::Instance());
    if (scenes) stages.push_back(scenes.get());
    return stages;
}

bool Demo::HasSculpture() const { return settings.scenes.count(0) == 0; }

bool Demo::Frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    static_cast<Audio&>(audio).Update();
    double time = Sync::GetTime();
    if (time >= settings.EndTime()) return false;

    effects[EffectIndex(Sync::GetValue("Part"))]->Render(time);
    glFlush();

    GLenum code = glGetError();
    if (code != GL_NO_ERROR) throw Oru::Exception(GlErrorMessage(code), "Demo", 45);
    Sleep(1);
    return true;
}
