/*
 * Chooses the full-screen passes a scene goes through and links them, each drawing into the next
 * one's input and the last into the frame's output. The scene must be drawn into Input() before
 * Finish() runs, as the first pass reads it from there.
 */
#include "PostChain.h"

#include <algorithm>
#include <string>

#include "Bloom.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "Sync.h"
#include "VeskProc.h"

namespace {

bool HasTrack(const std::string& name) {
    const std::vector<std::string>& names = Sync::TrackNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

PostChain PostChain::OfTracks() { return {HasTrack("VeskProc Mix"), HasTrack("Bloom Wet") || HasTrack("Bloom Dry")}; }

std::vector<Stage*> PostChain::Stages() const {
    std::vector<Stage*> stages;
    if (postProcess) stages.push_back(&VeskProc::Instance());
    if (glow) stages.push_back(&Bloom::Instance());
    return stages;
}

GLuint PostChain::Input() const {
    if (postProcess) return VeskProc::GetTarget().framebuffer;
    return glow ? Bloom::GetTarget().framebuffer : FrameOutput();
}

void PostChain::Finish() const {
    if (postProcess) {
        BeginPass(glow ? Bloom::GetTarget().framebuffer : FrameOutput());
        VeskProc::Apply(Sync::GetValue("VeskProc Mix"));
    }
    if (!glow) return;
    BeginPass(0);
    Bloom::Blur();

    // Mix draws into whichever framebuffer is bound, so the output is bound only now, after Blur.
    BeginPass(FrameOutput());
    float dry = Sync::GetValue("Bloom Dry");
    float wet = Sync::GetValue("Bloom Wet");
    Bloom::Mix(wet, dry);
}
