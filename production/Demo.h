#pragma once

#include <oru/List.h>

#include <vector>

#include "Effect.h"
#include "FmodAudio.h"
#include "Stage.h"

// The production: owns the music and the list of effects, and renders one
// frame at a time until the timeline ends.
class Demo {
public:
    Demo();

    // Renders one frame and returns true, or returns false once the time
    // has reached the end of the timeline.
    virtual bool Frame();

    // The production's stages, made on the first call in the order they
    // load: the screen post-process, the glow, the scene.
    static std::vector<Stage*> Stages();

    // The music, which gives the clock its time.
    static const char* const musicPath;

    FmodAudio audio;
    Oru::List<Effect*> effects;
};
