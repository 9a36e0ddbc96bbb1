#pragma once

// The sizes the production draws at, each written here once. It is made for
// a 1280 x 720 screen: the display mode demo switches to and the window the
// tools open. Its scene has a target of its own, which the post-process
// stretches over the frame; the scene camera has a focal length; the glow
// works on a square of its own size. The shaders take them from the
// prelude that ShaderProgram puts in front of every stage (ShaderSizes),
// never from copies of their own.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;
constexpr int sceneWidth = 960;  // the scene's target at the screen's size
constexpr int sceneHeight = 540;
constexpr float focalLength = 1.9f;
constexpr int glowSize = 128;  // the same at every frame size: the glow keeps its share of the frame

// The sizes one frame is drawn at: the frame, which is every pass's viewport
// and the size of the post-process's and the glow's input, and the scene's
// target, in the same proportion to the frame as at the screen's size.
struct FrameSize {
    int width, height;
    int sceneWidth, sceneHeight;
};

// The sizes of a frame of width x height: 960 x 540 for the scene at
// 1280 x 720, 1440 x 810 at 1920 x 1080.
constexpr FrameSize FrameSizeOf(int width, int height) {
    return {width, height, (width * sceneWidth + screenWidth / 2) / screenWidth,
            (height * sceneHeight + screenHeight / 2) / screenHeight};
}

// The sizes every frame is drawn at: the screen's, unless the capture set
// another frame size before the production was made.
const FrameSize& Frame();

// Sets the size of every frame drawn from now on. The stages take their
// targets' sizes when they are made, so only before the production is made.
void SetFrameSize(int width, int height);
