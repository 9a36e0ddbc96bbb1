#pragma once

// A Data folder for the production, made by the tests: shaders that report
// every value they receive in the picture, tiny one-colour pictures and a
// one-colour skybox.
//
// The report: each value is stored as the four bytes of its bits, lowest
// first, in one RGBA pixel, which every 8-bit target of the chain keeps
// exactly. The rows of the picture, from the bottom:
//   0  the scene's scalars (ReportColumn order), then the skybox colour seen
//      in direction +x
//   1  "View", 16 floats in storage order
//   2  "ViewRotation", 16 floats
//   3  the post-process's values (PostColumn order)
//   4  the "Width" of every blit, newest first: each blit shifts the row one
//      pixel to the right and writes its own value in front
//   5  the "Height" of every blit, the same way
//   6  the "Delta" of every blur pass, the same way
//   7  the composite's "Intensity", then "BgIntensity"
//   8  the width of the texture every blit read, newest first, like row 4
//   9  the height of the texture every blit read, the same way
// Every other pixel is the picture: the scene's background colour with the
// overlays drawn over it. The composite writes the report rows to the screen
// with each value over two pixels, since the screen may keep no alpha: the
// first carries bytes 0 to 2 as red, green and blue, the second byte 3 as red.

#include <string>

namespace ProductionData {

enum ReportRow {
    sceneRow, viewRow, viewRotationRow, postRow, widthRow, heightRow, deltaRow, mixRow, sourceWidthRow,
    sourceHeightRow, pictureRow
};
enum SceneColumn {
    timeColumn, rotationTimeColumn, skyboxMixColumn, colorColumn, aoFactorColumn, cutoutsColumn, slashesColumn,
    planeDistanceColumn, rotationMixColumn, skyboxColumn
};
enum PostColumn {
    postTimeColumn, distortionColumn, distortion2Column, flashColumn, mixColumn, invertColumn, redColumn,
    greenColumn, blueColumn
};

struct Rgba {
    unsigned char r, g, b, a;
};

// The scene's colour under the overlays.
const Rgba background = {51, 51, 51, 255};
const Rgba drennik1 = {255, 0, 0, 255};
const Rgba drennik2 = {0, 255, 0, 255};
// The face pictures are half transparent, so what lies under them shows.
const Rgba geisha1 = {0, 0, 255, 128};
const Rgba geisha2 = {255, 255, 0, 128};
const Rgba geisha3 = {0, 255, 255, 128};
const Rgba skybox = {10, 200, 30, 255};

// Writes root + "Data/" with every shader and picture the production loads,
// but no music and no tracks.
void Write(const std::string& root);

// Writes root + "Data/Drennik.mp3": a second of silence, encoded with lame.
// Returns false when lame could not make it.
bool WriteMusic(const std::string& root);

// Writes a one-colour picture, a JPEG when path ends in ".jpg", else a PNG.
void WritePicture(const std::string& path, const Rgba& colour, int width, int height);

// Writes a text file below root, replacing what is there.
void WriteText(const std::string& root, const std::string& name, const std::string& text);

}  // namespace ProductionData
