#version 130
// Full-screen pass of the screen post-process; texture coordinates run 0..1
// over the rectangle. Everything that is the same for every pixel of a
// frame (the strength of each effect in texels, the colour's scale and
// offset) is worked out here once per corner and handed on flat; the
// waves' phases are linear across the rectangle and are interpolated.
uniform sampler2D Tex;
uniform float Time;
uniform float Distortion;
uniform float Distortion2;
uniform float Flash;
uniform float Mix;
uniform float Invert;
uniform vec3 Color;

out vec2 texCoord;
out vec2 wavePhase;      // the two waves' phases, in turns
flat out vec3 reach;     // tear, bend across, bend down: texels at full strength
flat out float tick;     // the tick of the tears
flat out vec3 tint;      // what the picture's own colour is scaled by
flat out vec3 lift;      // what is added: the flash's white, tinted
flat out vec2 blend;     // the negative's weight, and what stays of the untouched picture

void main()
{
    texCoord = gl_Vertex.xy * 0.5 + 0.5;
    gl_Position = gl_Vertex;

    vec2 size = vec2(textureSize(Tex, 0)) * Mix;
    reach = vec3(Distortion2 * 0.12 * size.x, Distortion * 0.015 * size.x, Distortion * 0.01 * size.y);
    tick = floor(Time * 12.0);
    wavePhase = (vec2(texCoord.y * 31.0, texCoord.x * 23.0) + vec2(Time * 7.0, -Time * 5.0)) * 0.15915494;
    float flash = clamp(Flash, 0.0, 1.0) * 0.75;
    tint = (1.0 - flash) * Color * Mix;
    lift = flash * Color * Mix;
    blend = vec2(clamp(Invert, 0.0, 1.0), 1.0 - Mix);
}
