#include "ShaderScenes.h"

#include "CubeTexture.h"
#include "Extensions.h"
#include "Pass.h"
#include "RenderTarget.h"
#include "Screen.h"
#include "Sync.h"
#include "Texture.h"
#include "UniformDeclarations.h"

namespace {

const char* const skyboxUniform = "Skybox";

bool DeclaresSkybox(const std::string& fragmentPath) {
    for (const UniformDeclaration& uniform : DeclaredUniformsOfFile(fragmentPath))
        if (uniform.type == "samplerCube" && uniform.name == skyboxUniform) return true;
    return false;
}

}  // namespace

// One scene: its program, drawn by the scenes it belongs to.
class ShaderScenes::SceneEffect : public Effect {
public:
    SceneEffect(ShaderScenes& scenes, const std::string& fragmentPath)
        : scenes(scenes), program(ProgramSource{"", fragmentPath, {}}) {}

    void Render(double time) override { scenes.Draw(program, time); }

    ShaderScenes& scenes;
    ShaderProgram program;
};

ShaderScenes::ShaderScenes(const ProductionSettings& settings, PostChain chain) : chain(chain) {
    for (const auto& scene : settings.scenes) {
        scenes.resize(scene.first + 1);
        scenes[scene.first] = std::make_unique<SceneEffect>(*this, scene.second);
        if (DeclaresSkybox(scene.second)) skyboxPath = settings.Skybox();
    }
    for (const ProductionSettings::Picture& picture : settings.pictures) pictures.push_back({picture.name, picture.path});
    try {
        MakeAll(Resources());
        target = std::make_unique<RenderTarget>(Frame().sceneWidth, Frame().sceneHeight, false);
    } catch (...) {
        Release();
        throw;
    }
}

ShaderScenes::~ShaderScenes() { Release(); }

// Called once, by the destructor or by a load that failed part way; the
// programs and the target go with the scenes.
void ShaderScenes::Release() {
    for (Picture& picture : pictures) delete picture.texture;
    delete skybox;
}

Effect* ShaderScenes::Scene(int number) const {
    return number >= 0 && number < static_cast<int>(scenes.size()) ? scenes[number].get() : nullptr;
}

std::vector<ShaderProgram*> ShaderScenes::Programs() {
    std::vector<ShaderProgram*> programs;
    for (const auto& scene : scenes)
        if (scene) programs.push_back(&scene->program);
    return programs;
}

// Each program, once made, is given what the code gives it, so that the
// uniforms it takes from the code are known before it is first drawn.
std::vector<Resource> ShaderScenes::Resources() {
    std::vector<Resource> resources;
    for (ShaderProgram* program : Programs()) {
        Resource made = ProgramResource(*program);
        made.make = [this, make = made.make, program](std::string* fileAtFault) {
            make(fileAtFault);
            Unbind(Prepare(*program, 0.0));
        };
        resources.push_back(made);
    }
    for (Picture& picture : pictures) resources.push_back(PictureResource(picture.path, picture.texture));
    if (!skyboxPath.empty()) resources.push_back(PictureResource(skyboxPath, skybox));
    return resources;
}

// The viewport is the frame's, as for the sculpture: the target's pixels
// are its lower left part, and gl_FragCoord counts them from 0.
void ShaderScenes::Draw(const ShaderProgram& program, double time) {
    BeginPass(target->framebuffer);
    const int units = Prepare(program, time);
    DrawFullScreen();
    Unbind(units);

    CopyToChain();
    chain.Finish();
}

int ShaderScenes::Prepare(const ShaderProgram& program, double time) {
    program.Use();
    Program& uniforms = *program;
    uniforms.SetUniform("Time", static_cast<float>(time));
    uniforms.SetUniform("Row", static_cast<float>(Sync::GetRow()));
    const FrameSize& frame = Frame();
    uniforms.SetUniform("Resolution", static_cast<float>(frame.sceneWidth), static_cast<float>(frame.sceneHeight));
    return BindSamplers(program);
}

void ShaderScenes::Unbind(int units) {
    for (int unit = units - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glUseProgram(0);
}

// A sampler that names nothing of the production still gets a unit of its
// own, with nothing bound, since two samplers of different kinds on one unit
// would make the draw fail; but the code does not count as setting it, so
// that the preview lists it as a loose end (a misspelt picture's name).
int ShaderScenes::BindSamplers(const ShaderProgram& program) {
    int unit = 0;
    for (const ActiveUniform& uniform : program.uniforms) {
        if (uniform.type.compare(0, 7, "sampler") != 0) continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        const bool cube = uniform.type == "samplerCube";
        bool named = cube && uniform.name == skyboxUniform && !skyboxPath.empty();
        const Texture* texture = named ? skybox : nullptr;
        for (const Picture& picture : pictures) {
            if (cube || uniform.name != picture.name) continue;
            named = true;
            texture = picture.texture;
        }
        // Before the pictures have loaded, the names alone are known.
        if (texture) glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texture->id);
        if (named)
            program->SetUniform(uniform.name.c_str(), unit);
        else
            glUniform1i(uniform.location, unit);
        ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
    return unit;
}

// Stretched over the viewport with the fixed-function stage, so that a
// production needs no shader file of the engine's for it.
void ShaderScenes::CopyToChain() {
    BeginPass(chain.Input());
    glBindTexture(GL_TEXTURE_2D, target->textures[0]->id);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glColor4f(1, 1, 1, 1);
    glTexCoord2i(0, 0);
    glVertex2i(-1, -1);
    glTexCoord2i(1, 0);
    glVertex2i(1, -1);
    glTexCoord2i(1, 1);
    glVertex2i(1, 1);
    glTexCoord2i(0, 1);
    glVertex2i(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}
