#include "Sobrel.h"

#include <algorithm>
#include <cmath>

#include "Bloom.h"
#include "CubeTexture.h"
#include "Extensions.h"
#include "Program.h"
#include "RenderTarget.h"
#include "Shader.h"
#include "Sync.h"
#include "Texture.h"
#include "VeskProc.h"

namespace {

void DrawFullScreen() { glRecti(-1, -1, 1, 1); }

// Covers a rectangle of the scene target's pixels, with the window's
// 1280 x 720 viewport in place. The edges lie between pixels, so each pixel
// belongs to exactly one of the rectangles that share an edge.
void DrawPixels(const Sobrel::PixelRect& rect) {
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
    glRectf(rect.x0 / 640.0f - 1.0f, rect.y0 / 360.0f - 1.0f, rect.x1 / 640.0f - 1.0f, rect.y1 / 360.0f - 1.0f);
}

// The range of slopes a / z over a sphere whose centre lies at a across and
// z ahead of the eye: the two planes through the eye that touch the sphere.
// False when the sphere reaches the plane of the eye or behind it, or when
// a value is not a number (from a broken track).
bool SlopesOfSphere(float a, float z, float radius, float& low, float& high) {
    float depth2 = z * z - radius * radius;
    if (!(z > 0.0f) || !(depth2 > 1e-3f)) return false;
    float spread = radius * std::sqrt(a * a + depth2);
    low = (a * z - spread) / depth2;
    high = (a * z + spread) / depth2;
    return std::isfinite(low) && std::isfinite(high);
}

template <typename Resource>
void Free(Resource*& resource) {
    delete resource;
    resource = nullptr;
}

}  // namespace

Sobrel& Sobrel::Instance() {
    static Sobrel instance;
    return instance;
}

Sobrel::Sobrel() {
    try {
        Load();
    } catch (...) {
        Release();
        throw;
    }
}

Sobrel::~Sobrel() { Release(); }

std::vector<Resource> Sobrel::Programs() {
    return {
        ProgramResource("Data/Sobrel.vert", "Data/Sobrel.frag", sceneVertexShader, sceneFragmentShader, sceneProgram),
        ProgramResource("Data/Sobrel.vert", "Data/Sobrel.frag", skyVertexShader, skyFragmentShader, skyProgram,
                        "#define SKY_AND_FLOOR_ONLY"),
        ProgramResource("Data/Sobrel.vert", "Data/Sobrel.frag", openSkyVertexShader, openSkyFragmentShader,
                        openSkyProgram, "#define SKY_AND_FLOOR_ONLY\n#define OPEN_SKY_ONLY"),
        ProgramResource("Data/Blit.vert", "Data/Blit.frag", blitVertexShader, blitFragmentShader, blitProgram),
    };
}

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
    std::vector<Resource> resources = Programs();
    for (Resource& picture : Pictures()) resources.push_back(picture);
    return resources;
}

void Sobrel::Load() {
    MakeAll(Programs());
    sceneTarget = new RenderTarget(targetWidth, targetHeight, false);
    MakeAll(Pictures());
}

void Sobrel::Release() {
    Free(sceneVertexShader);
    Free(sceneFragmentShader);
    Free(sceneProgram);
    Free(skyVertexShader);
    Free(skyFragmentShader);
    Free(skyProgram);
    Free(openSkyVertexShader);
    Free(openSkyFragmentShader);
    Free(openSkyProgram);
    Free(blitVertexShader);
    Free(blitFragmentShader);
    Free(blitProgram);
    Free(sceneTarget);
    Free(skybox);
    Free(gTexture);
    Free(drennik1Texture);
    Free(drennik2Texture);
    Free(geisha1Texture);
    Free(geisha2Texture);
    Free(geisha3Texture);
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

// The shader turns the camera's ray (-sx, sy, focalLength) into the world
// with ViewRotation, where sx and sy are the pixel's place on the screen, in
// units of half the target's height. So a sphere's centre is taken into the
// camera's frame, its slopes across and up give its extent on the screen,
// and one pixel more on each side covers any rounding.
Sobrel::PixelRect Sobrel::SculptureBounds(const Camera& camera, float slashes) {
    const PixelRect whole = {0, 0, targetWidth, targetHeight};
    const float radius = skinRadius + 0.3f * std::fabs(slashes) + 0.02f;
    const Matrix4& turn = camera.viewRotation;
    const float eye[3] = {camera.view.At(0, 3), camera.view.At(1, 3), camera.view.At(2, 3)};
    float centre[3];
    for (int axis = 0; axis < 3; ++axis)
        centre[axis] = -(turn.At(0, axis) * eye[0] + turn.At(1, axis) * eye[1] + turn.At(2, axis) * eye[2]);

    float lowX, highX, lowY, highY;
    if (!SlopesOfSphere(centre[0], centre[2], radius, lowX, highX) ||
        !SlopesOfSphere(centre[1], centre[2], radius, lowY, highY))
        return whole;

    const float halfHeight = 0.5f * targetHeight;
    auto column = [&](float slope) { return 0.5f * targetWidth - focalLength * slope * halfHeight; };
    auto row = [&](float slope) { return halfHeight + focalLength * slope * halfHeight; };
    auto clampTo = [](float pixel, int size) {
        return static_cast<int>(std::min(std::max(pixel, 0.0f), static_cast<float>(size)));
    };
    return {clampTo(std::floor(column(highX)) - 1.0f, targetWidth), clampTo(std::floor(row(lowY)) - 1.0f, targetHeight),
            clampTo(std::ceil(column(lowX)) + 1.0f, targetWidth), clampTo(std::ceil(row(highY)) + 1.0f, targetHeight)};
}

// The height of a pixel's ray, before it is normalised, is linear across the
// screen: over a row it is lowest at one of the two end pixels, and the rows
// whose two ends both point up make one range.
Sobrel::RowRange Sobrel::OpenSkyRows(const Camera& camera) {
    const float margin = 1e-3f;  // rays are at most 2.8 long here: a normalised height above 3e-4
    const Matrix4& turn = camera.viewRotation;
    auto height = [&](float x, float y) {
        const float screenX = (2.0f * x - targetWidth) / targetHeight;
        const float screenY = (2.0f * y - targetHeight) / targetHeight;
        return -turn.At(1, 0) * screenX + turn.At(1, 1) * screenY + turn.At(1, 2) * focalLength;
    };
    RowRange open = {0, 0};
    for (int row = 0; row < targetHeight; ++row) {
        const float y = row + 0.5f;
        if (!(height(0.5f, y) > margin && height(targetWidth - 0.5f, y) > margin)) continue;
        if (open.y0 == open.y1) open.y0 = row;
        open.y1 = row + 1;
    }
    return open;
}

Sobrel::ScenePieces Sobrel::PiecesOf(const PixelRect& bounds, const RowRange& open) {
    const PixelRect around[] = {
        {0, 0, targetWidth, bounds.y0},
        {0, bounds.y1, targetWidth, targetHeight},
        {0, bounds.y0, bounds.x0, bounds.y1},
        {bounds.x1, bounds.y0, targetWidth, bounds.y1},
    };
    ScenePieces pieces = {bounds, {}, {}};
    for (int i = 0; i < 4; ++i) {
        const PixelRect& r = around[i];
        pieces.openSky[i] = {r.x0, std::max(r.y0, open.y0), r.x1, std::min(r.y1, open.y1)};
        pieces.skyAndFloor[2 * i] = {r.x0, r.y0, r.x1, std::min(r.y1, open.y0)};
        pieces.skyAndFloor[2 * i + 1] = {r.x0, std::max(r.y0, open.y1), r.x1, r.y1};
    }
    return pieces;
}

Sobrel::Camera Sobrel::CameraOf(const Eye& eye) {
    Matrix4 rotation = Matrix4::Identity();
    rotation = Matrix4::Rotate(rotation, eye.yaw, {0, 1, 0});
    rotation = Matrix4::Rotate(rotation, eye.pitch, {1, 0, 0});
    rotation = Matrix4::Rotate(rotation, eye.roll, {0, 0, 1});

    Matrix4 translation = Matrix4::Translate(Matrix4::Identity(), eye.offset);
    translation = Matrix4::Translate(translation, {0, 0, -eye.distance});

    return {Matrix4::Multiply(rotation, translation), rotation};
}

void Sobrel::Render(double time) {
    Camera camera = BuildCamera();
    DrawScene(time, camera);
    CopyScene();
    DrawPictures();

    glBindFramebuffer(GL_FRAMEBUFFER, Bloom::GetTarget().framebuffer);
    glViewport(0, 0, 1280, 720);
    VeskProc::Apply(Sync::GetValue("VeskProc Mix"));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    Bloom::Blur();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1280, 720);
    float dry = Sync::GetValue("Bloom Dry");
    float wet = Sync::GetValue("Bloom Wet");
    Bloom::Mix(wet, dry);
}

// The viewport is the window's size while the target is 960 x 540: the
// target's pixels are the lower left part of it, the rest stores nothing.
// The march runs only over the pixels whose rays may reach the sculpture;
// the program without it draws the sky and the floor around them.
void Sobrel::DrawScene(double time, const Camera& camera) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget->framebuffer);
    glViewport(0, 0, 1280, 720);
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
    const struct {
        const char* name;
        float value;
    } values[] = {
        {"Time", static_cast<float>(time)}, {"RotationTime", rotationTime},   {"SkyboxMix", skyboxMix},
        {"Color", color},                   {"AoFactor", aoFactor},           {"Cutouts", cutouts},
        {"Slashes", slashes},               {"PlaneDistance", planeDistance}, {"RotationMix", rotationMix},
    };
    const ScenePieces pieces = PiecesOf(SculptureBounds(camera, slashes), OpenSkyRows(camera));

    auto use = [&](Program* program) {
        glUseProgram(program->id);
        program->SetUniform("View", camera.view.m);
        program->SetUniform("ViewRotation", camera.viewRotation.m);
        program->SetUniform("SkyboxTex", 0);
        for (const auto& value : values) program->SetUniform(value.name, value.value);
    };
    use(openSkyProgram);
    for (const PixelRect& rect : pieces.openSky) DrawPixels(rect);
    use(skyProgram);
    for (const PixelRect& rect : pieces.skyAndFloor) DrawPixels(rect);
    use(sceneProgram);
    DrawPixels(pieces.inside);

    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glUseProgram(0);
}

void Sobrel::CopyScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, VeskProc::GetTarget().framebuffer);
    glViewport(0, 0, 1280, 720);
    glUseProgram(blitProgram->id);
    glBindTexture(GL_TEXTURE_2D, sceneTarget->textures[0]->id);
    blitProgram->SetUniform("Tex", 0);
    blitProgram->SetUniform("Width", 1280.0f);
    blitProgram->SetUniform("Height", 720.0f);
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

    float face = Sync::GetValue("gface");
    if (face == 0.0f)
        DrawOverlay(*geisha1Texture, 1.0f);
    else if (face == 1.0f)
        DrawOverlay(*geisha2Texture, 1.0f);
    else if (face == 2.0f)
        DrawOverlay(*geisha3Texture, 1.0f);
}

void Sobrel::DrawOverlay(const Texture& texture, float alpha) {
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glBegin(GL_QUADS);
    glColor4f(1, 1, 1, alpha);
    glTexCoord2i(0, 0);
    glVertex2i(-1, 1);
    glTexCoord2i(1, 0);
    glVertex2i(1, 1);
    glTexCoord2i(1, 1);
    glVertex2i(1, -1);
    glTexCoord2i(0, 1);
    glVertex2i(-1, -1);
    glEnd();

    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}
