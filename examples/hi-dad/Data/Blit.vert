#version 130
// Full-screen pass shared by the copy, the bloom's downsample, blur and
// composite. Texture coordinates run 0..1 over the rectangle, which covers
// the whole viewport.
out vec2 texCoord;

void main()
{
    texCoord = gl_Vertex.xy * 0.5 + 0.5;
    gl_Position = gl_Vertex;
}
