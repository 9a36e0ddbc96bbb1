#version 120
// The scene is black; only the post-process stage draws something.
void main() {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
