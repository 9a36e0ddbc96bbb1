#version 130
// Full-screen pass of the screen post-process; texture coordinates run 0..1
// over the rectangle.
out vec2 texCoord;

void main()
{
    texCoord = gl_Vertex.xy * 0.5 + 0.5;
    gl_Position = gl_Vertex;
}
