#pragma once

#include <vector>

#include "Effect.h"
#include "Matrix4.h"
#include "Resource.h"

class Texture;
class CubeTexture;
class Shader;
class Program;
class RenderTarget;

// The scene effect: a raymarched scene computed per pixel into its own
// target, copied into the post-process chain with pictures laid over it.
// One instance, made on first request and kept until the program exits.
class Sobrel : public Effect {
public:
    struct Camera {
        Matrix4 view;          // rotation times translation
        Matrix4 viewRotation;  // rotation alone
    };

    // The Eye tracks' values at one moment: angles in degrees, distances in
    // scene units.
    struct Eye {
        float yaw, pitch, roll;
        Vector3 offset;
        float distance;
    };

    // The size of the scene's own target, which the post-process stretches
    // over the window.
    static constexpr int targetWidth = 960;
    static constexpr int targetHeight = 540;

    // The scene shaders' camera (Sobrel.vert) and the sculpture's rounding
    // sphere (Sobrel.frag).
    static constexpr float focalLength = 1.9f;
    static constexpr float skinRadius = 1.32f;

    // A rectangle of the scene target's pixels: x0 <= x < x1, y0 <= y < y1.
    struct PixelRect {
        int x0, y0, x1, y1;
    };

    // The pixels whose rays may reach the sphere that bounds the sculpture's
    // march (its radius grows with "Slashes", as in Sobrel.vert): the ray of
    // every other pixel misses it, so the scene there is only sky and floor.
    static PixelRect SculptureBounds(const Camera& camera, float slashes);

    // The rows y0 <= y < y1 of the scene target in which the ray of every
    // pixel points above the horizon, by a little more than rounding could
    // take back, so that no pixel there sees the floor. Empty (y0 == y1)
    // when there is none.
    struct RowRange {
        int y0, y1;
    };
    static RowRange OpenSkyRows(const Camera& camera);

    // The rectangles that each scene program draws; together they cover the
    // target once. The full program draws inside the bounds; around them,
    // the one without the floor draws the open rows, the one with the
    // floor the rest. Empty rectangles draw nothing.
    struct ScenePieces {
        PixelRect inside;
        PixelRect openSky[4];
        PixelRect skyAndFloor[8];
    };
    static ScenePieces PiecesOf(const PixelRect& bounds, const RowRange& open);

    static Sobrel& Instance();

    void Render(double time) override;

    // The camera of the current frame from the Eye tracks.
    static Camera BuildCamera();
    static Camera CameraOf(const Eye& eye);

    // Draws the texture over the whole viewport with alpha blending.
    void DrawOverlay(const Texture& texture, float alpha);

    // The programs and pictures, made from files, in the order they load.
    std::vector<Resource> Resources();

    Sobrel(const Sobrel&) = delete;
    Sobrel& operator=(const Sobrel&) = delete;

private:
    Sobrel();
    ~Sobrel();

    std::vector<Resource> Programs();
    std::vector<Resource> Pictures();
    void Load();
    void Release();
    void DrawScene(double time, const Camera& camera);
    void CopyScene();
    void DrawPictures();

    Texture* gTexture = nullptr;
    Texture* drennik1Texture = nullptr;
    Texture* drennik2Texture = nullptr;
    Texture* geisha1Texture = nullptr;
    Texture* geisha2Texture = nullptr;
    Texture* geisha3Texture = nullptr;
    Shader* sceneVertexShader = nullptr;
    Shader* sceneFragmentShader = nullptr;
    Program* sceneProgram = nullptr;
    Shader* skyVertexShader = nullptr;
    Shader* skyFragmentShader = nullptr;
    Program* skyProgram = nullptr;  // the scene without the sculpture's march
    Shader* openSkyVertexShader = nullptr;
    Shader* openSkyFragmentShader = nullptr;
    Program* openSkyProgram = nullptr;  // the sky alone, without the floor either
    Shader* blitVertexShader = nullptr;
    Shader* blitFragmentShader = nullptr;
    Program* blitProgram = nullptr;
    RenderTarget* sceneTarget = nullptr;
    CubeTexture* skybox = nullptr;
};
