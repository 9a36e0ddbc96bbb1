#pragma once

#include <vector>

#include "Effect.h"
#include "Matrix4.h"
#include "PostChain.h"
#include "Stage.h"

class Texture;
class CubeTexture;
class RenderTarget;

// The scene effect: a raymarched scene computed per pixel into its own
// target, copied into the post-process chain with pictures laid over it.
// One instance, made on first request and kept until the program exits.
class Sobrel : public Effect, public Stage {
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

    // The sculpture's size, which bounds its march (ScenePieces.h), as the
    // sculpture's constants file declares it: kSkinRadius, the rounding
    // sphere, and kSlabThrow, how far "Slashes" 1 slides the slabs. Both
    // scene stages take that file in front of their text, and the code reads
    // the same values from it, strictly (ShaderConstants.h), each time the
    // scene's programs load: a maker changes the size there alone.
    struct SculptureSize {
        float skinRadius;
        float slabThrow;
    };
    static const ConstantsSource sculptureConstants;
    // Reads the size from a constants file; throws as ReadShaderConstants.
    static SculptureSize SculptureSizeOf(const char* constantsPath);
    // The size the scene's programs were last made with.
    SculptureSize Sculpture() const;

    // Keeps the bound clear of the sculpture.
    static constexpr float marchMargin = 0.02f;

    // The sculpture's picture goes through the post-process and the glow.
    static constexpr PostChain sculptureChain = {true, true};

    // The effect's programs. The scene's three are made from one pair of
    // files, and each leaves out what the pixels it draws cannot show
    // (ScenePieces.h says which pixels those are).
    static const ProgramSource fullScene;         // inside the sculpture's bounds
    static const ProgramSource skyAndFloorScene;  // around them
    static const ProgramSource openSkyScene;      // the rows of open sky around them
    static const ProgramSource copy;              // the scene target into the post-process chain

    static Sobrel& Instance();

    void Render(double time) override;

    // The camera of the current frame from the Eye tracks.
    static Camera BuildCamera();
    static Camera CameraOf(const Eye& eye);
    // The ray through place (x, y) of the scene target, in pixels from its
    // lower left corner: in the world and not normalised, as Sobrel.vert
    // hands it on. The camera looks along its +z axis at the focal length,
    // screen right is its -x, and a place is measured in halves of the
    // target's height from its centre.
    static Vector3 RayThrough(const Camera& camera, float x, float y);

    // Draws the texture over the whole viewport with alpha blending.
    void DrawOverlay(const Texture& texture, float alpha);

    std::vector<ShaderProgram*> Programs() override;
    std::vector<Resource> Resources() override;

    Sobrel(const Sobrel&) = delete;
    Sobrel& operator=(const Sobrel&) = delete;

private:
    Sobrel();
    ~Sobrel();

    std::vector<Resource> Pictures();
    void Release();
    void DrawScene(double time, const Camera& camera);
    void CopyScene();
    void DrawPictures();

    ShaderProgram fullSceneProgram{fullScene};
    ShaderProgram skyAndFloorProgram{skyAndFloorScene};
    ShaderProgram openSkyProgram{openSkyScene};
    ShaderProgram copyProgram{copy};
    Texture* gTexture = nullptr;
    Texture* drennik1Texture = nullptr;
    Texture* drennik2Texture = nullptr;
    Texture* geisha1Texture = nullptr;
    Texture* geisha2Texture = nullptr;
    Texture* geisha3Texture = nullptr;
    RenderTarget* sceneTarget = nullptr;
    CubeTexture* skybox = nullptr;
};
