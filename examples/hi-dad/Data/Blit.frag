#version 130
// Copies Tex over the whole destination, stretching or shrinking it:
// "Width" and "Height" are the destination's size, so each pixel reads the
// texture at its own place in it. Linear filtering averages the texels
// under it; the halving steps of the bloom read exactly four texels.
uniform sampler2D Tex;
uniform float Width;
uniform float Height;

void main()
{
    gl_FragColor = texture(Tex, gl_FragCoord.xy / vec2(Width, Height));
}
