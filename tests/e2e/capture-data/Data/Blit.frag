#version 120
uniform sampler2D Tex;
uniform float Width;
uniform float Height;
void main() {
    gl_FragColor = texture2D(Tex, gl_FragCoord.xy / vec2(Width, Height));
}
