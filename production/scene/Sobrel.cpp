/*
 * Draws a raymarched sculpture with its sky and floor and hands the picture to the post-process
 * and glow. Each frame the tracks give a camera and the scene's values, and three variants of one
 * shader pair fill separate rectangles of the scene target. That target is then copied into the
 * chain's input, pictures are laid over it and the chain finishes the frame. The order matters,
 * since each step works on what the one before left in a framebuffer. Programs, textures and
 * target are loaded once, by the constructor of the single instance.
 */
#include "Sobrel.h"

#include "CubeTexture.h"
#include "Extensions.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "ScenePieces.h"
#include "Screen.h"
#include "ShaderConstants.h"
#include "Sync.h"
#include "Texture.h"

const ConstantsSource Sobrel::sculptureConstants = {"Data/Sculpture.glsl", {"kSkinRadius", "kSlabThrow"}};
const ProgramSource Sobrel::fullScene = {"Data/Sobrel.vert", "Data/Sobrel.frag", {}, &sculptureConstants};
const ProgramSource Sobrel::skyAndFloorScene = {"Data/Sobrel.vert", "Data/Sobrel.frag", {"NO_SCULPTURE"},
                                                &sculptureConstants};
const ProgramSource Sobrel::openSkyScene = {"Data/Sobrel.vert", "Data/Sobrel.frag", {"NO_SCULPTURE", "NO_FLOOR"},
                                            &sculptureConstants};
const ProgramSource Sobrel::copy = {"Data/Blit.vert", "Data/Blit.frag", {}};

namespace {

// The names are there: the file was read with them required.
Sobrel::SculptureSize SizeOf(const std::map<std::string, float>& constants) {
    return {constants.at("kSkinRadius"), constants.at("kSlabThrow")};
}

}  // namespace

// The first call loads everything, so it needs a current GL context. If the constructor throws,
// the static stays unmade and the next call tries again.
Sobrel& Sobrel::Instance() {
    static Sobrel instance;
    return instance;
}

Sobrel::Sobrel() {
    try {
        MakeAll(ProgramResources(Programs()));
        sceneTarget = new RenderTarget(Frame().sceneWidth, Frame().sceneHeight, false);
        MakeAll(Pictures());
    } catch (...) {
        // C++ runs no destructor for an object whose constructor throws, so what was made so far
        // is freed here. Pointers not yet filled are still null, and deleting null does nothing.
        Release();
        throw;
    }
}

Sobrel::~Sobrel() { Release(); }

std::vector<ShaderProgram*> Sobrel::Programs() {
    return {&fullSceneProgram, &skyAndFloorProgram, &openSkyProgram, &copyProgram};
}

Sobrel::SculptureSize Sobrel::SculptureSizeOf(const char* constantsPath) {
    return SizeOf(ReadShaderConstants(constantsPath, sculptureConstants.required).values);
}

// One program can answer for all three scene programs, because they name the same constants
// source.
Sobrel::SculptureSize Sobrel::Sculpture() const { return SizeOf(fullSceneProgram.constants); }

std::vector<Resource> Sobrel::Pictures() {
    return {
        PictureResource("Data/g.jpg", gTexture),
        PictureResource("Data/Drennik1.png", drennik1Texture),
        PictureResource("Data/Drennik2.png", drennik2Texture),
        PictureResource("Data/geisha1.png", geisha1Texture),
        PictureResource("Data/geisha2.png", geisha2Texture),
        PictureResource("Data/geisha3.png", geisha3Texture),
        PictureResource("Data/skyboxlol.jpg", skybox),
    };
}

std::vector<Resource> Sobrel::Resources() {
    std::vector<Resource> resources = ProgramResources(Programs());
    for (Resource& picture : Pictures()) resources.push_back(picture);
    return resources;
}

// Called once, by the destructor or by a load that failed part way; the
// programs go with the effect.
void Sobrel::Release() {
    delete sceneTarget;
    delete skybox;
    delete gTexture;
    delete drennik1Texture;
    delete drennik2Texture;
    delete geisha1Texture;
    delete geisha2Texture;
    delete geisha3Texture;
}

Sobrel::Camera Sobrel::BuildCamera() {
    Eye eye;
    eye.yaw = Sync::GetValue("EyeYaw");
    eye.pitch = Sync::GetValue("EyePitch");
    eye.roll = Sync::GetValue("EyeRoll");
    eye.offset.z = Sync::GetValue("EyeOffsetZ");
    eye.offset.y = Sync::GetValue("EyeOffsetY");
    eye.offset.x = Sync::GetValue("EyeOffsetX");
    eye.distance = Sync::GetValue("EyeDistance");
    return CameraOf(eye);
}

Sobrel::Camera Sobrel::CameraOf(const Eye& eye) {
    Matrix4 rotation = Matrix4::Identity();
    rotation = Matrix4::Rotate(rotation, eye.yaw, {0, 1, 0});
    rotation = Matrix4::Rotate(rotation, eye.pitch, {1, 0, 0});
    rotation = Matrix4::Rotate(rotation, eye.roll, {0, 0, 1});

    Matrix4 translation = Matrix4::Translate(Matrix4::Identity(), eye.offset);
    translation = Matrix4::Translate(translation, {0, 0, -eye.distance});

    // The translation is applied first, so offset and distance are measured along the turned
    // camera's own axes. With no offset and a distance of 5 the origin stays 5 ahead of the eye at
    // every angle: turning the camera orbits the sculpture.
    return {Matrix4::Multiply(rotation, translation), rotation};
}

Vector3 Sobrel::RayThrough(const Camera& camera, float x, float y) {
    const float width = Frame().sceneWidth, height = Frame().sceneHeight;
    // Both axes are divided by the height, which keeps pixels square. On a 960 x 540 target the
    // left edge, x = 0, gives 960 / 540 = 1.78, the right edge -1.78, and the bottom and top -1
    // and 1. SculptureBounds inverts this formula, so the two must change together.
    const float local[3] = {-(2.0f * x - width) / height, (2.0f * y - height) / height, focalLength};
    float ray[3];
    for (int row = 0; row < 3; ++row)
        ray[row] = camera.viewRotation.At(row, 0) * local[0] + camera.viewRotation.At(row, 1) * local[1] +
                   camera.viewRotation.At(row, 2) * local[2];
    return {ray[0], ray[1], ray[2]};
}

void Sobrel::Render(double time) {
    Camera camera = BuildCamera();
    DrawScene(time, camera);
    CopyScene();
    // Laid over before Finish, so that the post-process and the glow act on the pictures too.
    DrawPictures();
    sculptureChain.Finish();
}

// The viewport is the frame's size while the target is 3/4 of it each way
// (960 x 540 at 1280 x 720): the target's pixels are the lower left part of
// it, the rest stores nothing.
// Each piece of the target is drawn by the lightest program that shows it
// right (ScenePieces.h).
void Sobrel::DrawScene(double time, const Camera& camera) {
    BeginPass(sceneTarget->framebuffer);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox->id);

    // Each track is read once, in the order the scene has always read them.
    const float rotationTime = Sync::GetValue("Rotation Time");
    const float skyboxMix = Sync::GetValue("Skybox Mix");
    const float color = Sync::GetValue("Color");
    const float aoFactor = Sync::GetValue("Ao Factor");
    const float cutouts = Sync::GetValue("Cutouts");
    const float slashes = Sync::GetValue("Slashes");
    const float planeDistance = Sync::GetValue("Plane Distance");
    const float rotationMix = Sync::GetValue("Rotation Mix");
    // With a skin radius of 1, a slab throw of 0.5 and "Slashes" at -2, this is 1 + 0.5 * 2 + 0.02
    // = 2.02. The shaders and the rectangles below must get the same value, or the march could be
    // cut off at the rectangle's edge.
    const float marchBound = MarchBound(Sculpture(), slashes);
    const struct {
        const char* name;
        float value;
    } values[] = {
        {"Time", static_cast<float>(time)}, {"RotationTime", rotationTime},   {"SkyboxMix", skyboxMix},
        {"Color", color},                   {"AoFactor", aoFactor},           {"Cutouts", cutouts},
        {"Slashes", slashes},               {"PlaneDistance", planeDistance}, {"RotationMix", rotationMix},
        {"MarchBound", marchBound},
    };
    // Say the bounds run from (300, 100) to (660, 440) and the open rows from 400 to 540. Left of
    // the bounds, rows 400 to 439 then go to the open-sky program and rows 100 to 399 to the one
    // with the floor.
    const ScenePieces pieces = PiecesOf(SculptureBounds(camera, marchBound), OpenSkyRows(camera));

    // Uniforms belong to a program, so each of the three is given the full set. The values are the
    // same for all, which makes the pieces match where they meet.
    auto use = [&](const ShaderProgram& shaderProgram) {
        shaderProgram.Use();
        Program& program = *shaderProgram;
        program.SetUniform("View", camera.view.m);
        program.SetUniform("ViewRotation", camera.viewRotation.m);
        program.SetUniform("SkyboxTex", 0);
        for (const auto& value : values) program.SetUniform(value.name, value.value);
    };
    use(openSkyProgram);
    for (const PixelRect& rect : pieces.openSky) DrawPixels(rect);
    use(skyAndFloorProgram);
    for (const PixelRect& rect : pieces.skyAndFloor) DrawPixels(rect);
    use(fullSceneProgram);
    DrawPixels(pieces.inside);

    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glUseProgram(0);
}

void Sobrel::CopyScene() {
    // This framebuffer stays bound on return, and DrawPictures relies on that.
    BeginPass(sculptureChain.Input());
    copyProgram.Use();
    Program& program = *copyProgram;
    glBindTexture(GL_TEXTURE_2D, sceneTarget->textures[0]->id);
    program.SetUniform("Tex", 0);
    program.SetUniform("Width", static_cast<float>(Frame().width));
    program.SetUniform("Height", static_cast<float>(Frame().height));
    DrawFullScreen();
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Pictures are chosen by exact equality with whole numbers; any other value,
// including not-a-number, shows nothing.
void Sobrel::DrawPictures() {
    float goat = Sync::GetValue("GOAT");
    if (goat == 0.0f)
        DrawOverlay(*drennik1Texture, 1.0f);
    else if (goat == 1.0f)
        DrawOverlay(*drennik2Texture, 1.0f);

    // Independent of "GOAT": both pictures can show at once, this one on top. Since 0 already
    // picks a picture, hiding it takes a value such as -1.
    float face = Sync::GetValue("gface");
    if (face == 0.0f)
        DrawOverlay(*geisha1Texture, 1.0f);
    else if (face == 1.0f)
        DrawOverlay(*geisha2Texture, 1.0f);
    else if (face == 2.0f)
        DrawOverlay(*geisha3Texture, 1.0f);
}

// Uses the fixed-function stage, so no program may be current; CopyScene ends by unbinding its
// own. The corners at -1 and 1 fill the viewport only while the matrices are identity.
void Sobrel::DrawOverlay(const Texture& texture, float alpha) {
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glBegin(GL_QUADS);
    glColor4f(1, 1, 1, alpha);
    // Texture row 0 goes to the top edge, y = 1.
    glTexCoord2i(0, 0);
    glVertex2i(-1, 1);
    glTexCoord2i(1, 0);
    glVertex2i(1, 1);
    glTexCoord2i(1, 1);
    glVertex2i(1, -1);
    glTexCoord2i(0, 1);
    glVertex2i(-1, -1);
    glEnd();

    // Left on, blending would also apply to the passes that Finish draws next.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}
