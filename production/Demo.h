#pragma once

#include <oru/List.h>

#include <memory>
#include <vector>

#include "Effect.h"
#include "FmodAudio.h"
#include "PostChain.h"
#include "ProductionSettings.h"
#include "Stage.h"

class ShaderScenes;

// The production: owns the music and the list of effects, and renders one
// frame at a time until the timeline ends. Its settings give the music, the
// row rate, the end and the effects: "Part" 0 is the sculpture unless a
// scene of the settings takes it, and every other number is a scene.
class Demo {
public:
    explicit Demo(const ProductionSettings& settings = ReadProductionSettings());
    ~Demo();

    // Renders one frame and returns true, or returns false once the time
    // has reached the end of the timeline.
    virtual bool Frame();

    // The production's stages, made on the first call in the order they
    // load: the screen post-process and the glow when the sculpture or the
    // scenes use them, the sculpture when it plays, then the scenes.
    std::vector<Stage*> Stages();

    // Whether "Part" 0 is the sculpture.
    bool HasSculpture() const;

    const ProductionSettings settings;
    FmodAudio audio;
    Oru::List<Effect*> effects;

private:
    const PostChain sceneChain;  // what the scenes of the settings go through
    std::unique_ptr<ShaderScenes> scenes;  // none without scenes in the settings
};
