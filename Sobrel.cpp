#include "Sobrel.h"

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
// rectangle covers every pixel of the target, the rest stores nothing.
void Sobrel::DrawScene(double time, const Camera& camera) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget->framebuffer);
    glViewport(0, 0, 1280, 720);
    glUseProgram(sceneProgram->id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox->id);

    Program& program = *sceneProgram;
    program.SetUniform("Time", static_cast<float>(time));
    program.SetUniform("RotationTime", Sync::GetValue("Rotation Time"));
    program.SetUniform("View", camera.view.m);
    program.SetUniform("ViewRotation", camera.viewRotation.m);
    program.SetUniform("SkyboxTex", 0);
    program.SetUniform("SkyboxMix", Sync::GetValue("Skybox Mix"));
    program.SetUniform("Color", Sync::GetValue("Color"));
    program.SetUniform("AoFactor", Sync::GetValue("Ao Factor"));
    program.SetUniform("Cutouts", Sync::GetValue("Cutouts"));
    program.SetUniform("Slashes", Sync::GetValue("Slashes"));
    program.SetUniform("PlaneDistance", Sync::GetValue("Plane Distance"));
    program.SetUniform("RotationMix", Sync::GetValue("Rotation Mix"));
    DrawFullScreen();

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
