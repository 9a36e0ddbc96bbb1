#version 120
// Shows the post-processed frame as it is; the glow is left out.
uniform sampler2D Tex;
void main() {
    gl_FragColor = texture2D(Tex, gl_FragCoord.xy / kScreenSize);
}
