#include "Demo.h"

#include "Bloom.h"
#include "Extensions.h"
#include "GlError.h"
#include "Sobrel.h"
#include "Sync.h"
#include "VeskProc.h"
#include "Win32.h"

namespace {

const double rowRate = 18.666666666666668;  // 56 rows every 3 seconds
const double endTime = 33.0;

// The "Part" track's value truncated toward zero. Values whose truncation
// no int holds (not a number, out of range) give -1, which no list holds.
// The bounds are compared in double precision, where they are exact.
int EffectIndex(float part) {
    double value = part;
    if (!(value > -2147483649.0 && value < 2147483648.0)) return -1;
    return static_cast<int>(value);
}

}  // namespace

const char* const Demo::musicPath = "Data/Drennik.mp3";

Demo::Demo() {
    Sync::SetAudio(&audio);
    Sync::SetRowRate(rowRate);

    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glLineWidth(1.0f);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    Stages();
    effects.Add(&Sobrel::Instance());

    Oru::String music(musicPath);
    audio.StartStream(music.GetData());
}

std::vector<Stage*> Demo::Stages() { return {&VeskProc::Instance(), &Bloom::Instance(), &Sobrel::Instance()}; }

bool Demo::Frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    static_cast<Audio&>(audio).Update();
    double time = Sync::GetTime();
    if (time >= endTime) return false;

    effects[EffectIndex(Sync::GetValue("Part"))]->Render(time);
    glFlush();

    GLenum code = glGetError();
    if (code != GL_NO_ERROR) throw Oru::Exception(GlErrorMessage(code), "Demo", 45);
    Sleep(1);
    return true;
}
