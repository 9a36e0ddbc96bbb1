/*
 * Writes a small Data folder whose shaders turn the values they receive into pixels, so that tests
 * can read uniforms back from the framebuffer. The scene shader fills rows 0 to 2 and the
 * post-process row 3. The blit shader records into rows 4, 5, 8 and 9 and the blur shader into row
 * 6, each moving older records one pixel right. The mix shader adds row 7 and spreads every value
 * over two pixels. Pictures are flat colours, and the music is silence encoded by the lame
 * program.
 */
#include "ProductionData.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "RunProgram.h"

namespace ProductionData {
namespace {

// Positions come from the rectangle as they are: the matrices stay identity.
const char* const vertexShader = R"(#version 330 compatibility
void main() { gl_Position = gl_Vertex; }
)";

// Splits a float's bits into four bytes, lowest in red, and divides each by 255 so that an 8-bit
// target stores it exactly: 1.0 is 0x3F800000 and becomes 0, 0, 128, 63. The other shaders are
// appended to this header, which is why they carry no #version line.
const char* const fragmentHeader = R"(#version 330 compatibility
vec4 Bytes(float value) {
    uint bits = floatBitsToUint(value);
    return vec4(uvec4(bits, bits >> 8u, bits >> 16u, bits >> 24u) & 255u) / 255.0;
}
)";

// Matrices are written column by column: pixel 6 holds View[1][2], which is element 6 of the
// column-major array. Pixel 9 of row 0 shows the skybox's colour instead of a number, and pixels
// outside the report get the flat background.
const char* const sceneShader = R"(
uniform float Time, RotationTime, SkyboxMix, Color, AoFactor, Cutouts, Slashes, PlaneDistance, RotationMix;
uniform mat4 View, ViewRotation;
uniform samplerCube SkyboxTex;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float scalars[9] = float[9](Time, RotationTime, SkyboxMix, Color, AoFactor, Cutouts, Slashes, PlaneDistance,
                                RotationMix);
    vec4 colour = vec4(0.2, 0.2, 0.2, 1.0);
    if (p.y == 0 && p.x < 9) colour = Bytes(scalars[p.x]);
    if (p.y == 0 && p.x == 9) colour = texture(SkyboxTex, vec3(1.0, 0.0, 0.0));
    if (p.y == 1 && p.x < 16) colour = Bytes(View[p.x / 4][p.x % 4]);
    if (p.y == 2 && p.x < 16) colour = Bytes(ViewRotation[p.x / 4][p.x % 4]);
    gl_FragColor = colour;
}
)";

// A copy, pixel for pixel, except the rows that record the passes.
const char* const blitShader = R"(
uniform sampler2D Tex;
uniform float Width, Height;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (p.y == 4 || p.y == 5 || p.y == 8 || p.y == 9) {
        if (p.x == 0) {
            ivec2 size = textureSize(Tex, 0);
            gl_FragColor = Bytes(p.y == 4 ? Width : p.y == 5 ? Height : p.y == 8 ? float(size.x) : float(size.y));
            return;
        }
        p.x -= 1;
    }
    gl_FragColor = texelFetch(Tex, p, 0);
}
)";

// Row 6 works as a list with the newest pass first. Each pass writes its Delta at pixel 0 and
// copies the source's pixel x - 1 to x, so a pass with 0.25 after one with 1.0 leaves 0.25, 1.0.
const char* const blurShader = R"(
uniform sampler2D Tex;
uniform float Delta;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (p.y == 6) {
        if (p.x == 0) {
            gl_FragColor = Bytes(Delta);
            return;
        }
        p.x -= 1;
    }
    gl_FragColor = texelFetch(Tex, p, 0);
}
)";

// Below row 10, pixels 6 and 7 both read source column 3: the even one shows its red, green and
// blue, the odd one its alpha as red. Rows 0 to 3 come from the scene texture and rows 4 to 6, 8
// and 9 from the blurred one, where those passes left their records. From row 10 up the picture is
// copied unchanged.
const char* const mixShader = R"(
uniform sampler2D Tex, BlurTex;
uniform float Intensity, BgIntensity;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (p.y >= 10) {
        gl_FragColor = texelFetch(Tex, p, 0);
        return;
    }
    ivec2 q = ivec2(p.x / 2, p.y);
    vec4 value = vec4(0.0);
    if (p.y <= 3) value = texelFetch(Tex, q, 0);
    else if (p.y != 7) value = texelFetch(BlurTex, q, 0);
    else if (q.x == 0) value = Bytes(Intensity);
    else if (q.x == 1) value = Bytes(BgIntensity);
    gl_FragColor = p.x % 2 == 0 ? vec4(value.rgb, 1.0) : vec4(value.a, 0.0, 0.0, 1.0);
}
)";

// Replaces the first nine pixels of row 3 and copies everything else, so the scene's rows 0 to 2
// survive this pass.
const char* const postShader = R"(
uniform sampler2D Tex;
uniform float Time, Distortion, Distortion2, Flash, Mix, Invert;
uniform vec3 Color;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float values[9] = float[9](Time, Distortion, Distortion2, Flash, Mix, Invert, Color.r, Color.g, Color.b);
    gl_FragColor = p.y == 3 && p.x < 9 ? Bytes(values[p.x]) : texelFetch(Tex, p, 0);
}
)";

}  // namespace

void WritePicture(const std::string& path, const Rgba& colour, int width, int height) {
    std::vector<Rgba> pixels(static_cast<size_t>(width) * height, colour);
    // The extension picks the format. The path needs at least four characters, because the
    // comparison starts four from its end.
    bool jpeg = path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (jpeg)
        stbi_write_jpg(path.c_str(), width, height, 4, pixels.data(), 100);
    else
        stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
}

// Root and name are joined as they are, so root must be empty or end with a separator. Binary mode
// writes the bytes unchanged, which the raw audio in WriteMusic relies on.
void WriteText(const std::string& root, const std::string& name, const std::string& text) {
    std::ofstream(root + name, std::ios::binary) << text;
}

void Write(const std::string& root) {
    // Comes first because opening an output file does not create its folder.
    std::filesystem::create_directories(root + "Data");
    for (const char* name : {"Data/Sobrel.vert", "Data/Blit.vert", "Data/VeskProc.vert"})
        WriteText(root, name, vertexShader);
    WriteText(root, "Data/Sobrel.frag", std::string(fragmentHeader) + sceneShader);
    WriteText(root, "Data/Sculpture.glsl", "const float kSkinRadius = 1.32;\nconst float kSlabThrow = 0.3;\n");
    WriteText(root, "Data/Blit.frag", std::string(fragmentHeader) + blitShader);
    WriteText(root, "Data/Blur.frag", std::string(fragmentHeader) + blurShader);
    WriteText(root, "Data/Mix.frag", std::string(fragmentHeader) + mixShader);
    WriteText(root, "Data/VeskProc.frag", std::string(fragmentHeader) + postShader);

    WritePicture(root + "Data/g.jpg", {200, 100, 50, 255}, 2, 2);
    WritePicture(root + "Data/Drennik1.png", drennik1, 2, 2);
    WritePicture(root + "Data/Drennik2.png", drennik2, 2, 2);
    WritePicture(root + "Data/geisha1.png", geisha1, 2, 2);
    WritePicture(root + "Data/geisha2.png", geisha2, 2, 2);
    WritePicture(root + "Data/geisha3.png", geisha3, 2, 2);
    // A vertical cross of 3 x 4 tiles of 2 x 2 pixels.
    WritePicture(root + "Data/skyboxlol.jpg", skybox, 6, 8);
}

bool WriteMusic(const std::string& root) {
    // One second at 44.1 kHz; at 4 bytes a frame that makes 176400 bytes.
    const int frames = 44100;
    std::string silence(static_cast<size_t>(frames) * 4, '\0');  // 16-bit stereo
    WriteText(root, "Data/silence.raw", silence);
    // Raw samples have no header, so the rate, width, sign and byte order are all given as
    // arguments.
    ProgramResult lame = RunProgram({"lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed",
                                     "--little-endian", "-m", "s", root + "Data/silence.raw",
                                     root + "Data/Drennik.mp3"});
    // Removed whether or not the encoder succeeded; only the returned status tells the caller if
    // there is an MP3 to use.
    std::filesystem::remove(root + "Data/silence.raw");
    return lame.status == 0;
}

}  // namespace ProductionData
