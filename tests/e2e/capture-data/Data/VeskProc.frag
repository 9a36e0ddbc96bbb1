#version 120
// The upper half of the frame shows the time it was rendered at, in whole
// milliseconds: red is the low byte, green the high byte. The lower half
// is white, so that a frame stored upside down shows. The frame's size,
// kScreenSize, comes from the engine, in front of this text.
uniform float Time;
void main() {
    if (gl_FragCoord.y < 0.5 * kScreenSize.y) {
        gl_FragColor = vec4(1.0);
        return;
    }
    float ms = floor(Time * 1000.0 + 0.5);
    float high = floor(ms / 256.0);
    gl_FragColor = vec4((ms - high * 256.0) / 255.0, high / 255.0, 0.0, 1.0);
}
