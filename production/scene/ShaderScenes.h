#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Effect.h"
#include "PostChain.h"
#include "ProductionSettings.h"
#include "Stage.h"

class CubeTexture;
class RenderTarget;
class Texture;

// The scenes that a production's settings name, each a fragment shader that
// draws the whole scene target, with the pictures they sample. Every frame a
// scene's shader is given, besides a track for each float uniform of a
// track's name (ShaderProgram::Use):
//
//     uniform float Time;         the time in seconds
//     uniform float Row;          the row the tracks are read at
//     uniform vec2 Resolution;    the scene target's size in pixels
//     uniform sampler2D NAME;     the picture of that name in the settings
//     uniform samplerCube Skybox; the skybox, loaded only when a scene has it
//
// The target's picture then goes through the production's post-process and
// glow (PostChain::OfTracks), or straight to the window.
class ShaderScenes : public Stage {
public:
    // Loads the scenes' programs, the pictures and the skybox, in that order;
    // throws the loaders' Oru::Exception.
    ShaderScenes(const ProductionSettings& settings, PostChain chain);
    ~ShaderScenes();

    // The scene of this "Part" number, or null when the settings have none.
    Effect* Scene(int number) const;

    // The scenes' programs, in the order of their numbers.
    std::vector<ShaderProgram*> Programs() override;
    // The programs, then the pictures and the skybox when a scene samples it.
    std::vector<Resource> Resources() override;

    ShaderScenes(const ShaderScenes&) = delete;
    ShaderScenes& operator=(const ShaderScenes&) = delete;

private:
    class SceneEffect;
    struct Picture {
        std::string name;
        std::string path;
        Texture* texture = nullptr;
    };

    void Release();
    void Draw(const ShaderProgram& program, double time);
    // Makes the program current with its built-in uniforms and its samplers'
    // textures bound; the number of texture units given.
    int Prepare(const ShaderProgram& program, double time);
    // Unbinds the textures of that many units and the program.
    void Unbind(int units);
    // Gives each sampler of the program a texture unit of its own, binding
    // the picture or skybox it names; the number of units given.
    int BindSamplers(const ShaderProgram& program);
    void CopyToChain();

    std::vector<std::unique_ptr<SceneEffect>> scenes;  // by number; null for the sculpture's 0
    std::vector<Picture> pictures;
    std::string skyboxPath;  // empty when no scene samples the skybox
    CubeTexture* skybox = nullptr;
    std::unique_ptr<RenderTarget> target;
    PostChain chain;
};
