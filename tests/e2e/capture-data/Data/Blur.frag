#version 120
uniform sampler2D Tex;
void main() {
    gl_FragColor = texture2D(Tex, gl_FragCoord.xy / 128.0);
}
