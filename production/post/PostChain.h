#pragma once

#include <vector>

#include "Extensions.h"
#include "Stage.h"

// The passes that take a scene's picture to the window: the screen
// post-process, blended in by "VeskProc Mix", then the glow, at "Bloom Wet"
// over the picture at "Bloom Dry". The sculpture always goes through both;
// a production's own scenes go through each one whose tracks it has.
struct PostChain {
    bool postProcess;
    bool glow;

    // The chain of the production's own scenes: the post-process when Data/
    // holds the track "VeskProc Mix", the glow when it holds "Bloom Wet" or
    // "Bloom Dry".
    static PostChain OfTracks();

    // The stages it runs, each made on this first request.
    std::vector<Stage*> Stages() const;

    // The framebuffer that the scene's picture is drawn into: the first
    // pass's input, or the frame's output when there is no pass.
    GLuint Input() const;

    // Runs the passes from Input() on, leaving the picture in the frame's
    // output (FrameOutput, the window unless the capture draws off-screen).
    void Finish() const;
};
