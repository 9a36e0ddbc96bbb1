#pragma once

// The sizes the production draws at, each written here once: the display
// mode demo switches to, which is the window the tools open and the
// viewport of every pass; the scene's own target, which the post-process
// stretches over the screen; the scene camera's focal length; and the
// glow's working size. The shaders take them from the prelude that
// ShaderProgram puts in front of every stage (ShaderSizes), never from
// copies of their own.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;
constexpr int sceneWidth = 960;
constexpr int sceneHeight = 540;
constexpr float focalLength = 1.9f;
constexpr int glowSize = 128;
