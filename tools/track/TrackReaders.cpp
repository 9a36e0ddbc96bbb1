/*
 * Finds the tracks of a sheet that would have no effect. A track counts as read when its exact
 * name is in the fixed list, or when its uniform name is that of a float uniform in the folder's
 * shaders. UnreadTrackWarnings gathers the uniforms once and then tests each track against them,
 * so the shader files are not read again for every track.
 */
#include "TrackReaders.h"

#include <algorithm>
#include <filesystem>

#include "UniformDeclarations.h"

// Kept equal to the names the code asks the sync clock for; a test renders a
// frame and compares.
const std::vector<std::string> tracksReadByCode = {
    "Part",        "EyeYaw",       "EyePitch",   "EyeRoll",      "EyeOffsetZ", "EyeOffsetY",     "EyeOffsetX",
    "EyeDistance", "Rotation Time", "Skybox Mix", "Color",        "Ao Factor",  "Cutouts",        "Slashes",
    "Plane Distance", "Rotation Mix", "GOAT",     "gface",        "VeskProc Mix", "Distortion",   "Distortion2",
    "Flash",       "Invert",       "Red",        "Green",        "Blue",       "Bloom Dry",      "Bloom Wet"};

std::vector<std::string> FloatUniformsOfShaders(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing: the loop ends and the
    // names found so far are returned, perhaps none. A uniform declared by several shaders appears
    // several times, which does not matter to a search.
    for (fs::directory_iterator entry(folder, error), last; !error && entry != last; entry.increment(error)) {
        const std::string extension = entry->path().extension().string();
        if (extension != ".vert" && extension != ".frag") continue;
        for (const UniformDeclaration& uniform : DeclaredUniformsOfFile(entry->path().string()))
            if (uniform.type == "float") names.push_back(uniform.name);
    }
    return names;
}

bool IsTrackRead(const std::string& name, const std::vector<std::string>& floatUniforms) {
    // The list is matched with its spaces, the uniforms without them: "Ao Factor" is found here as
    // written, while "AoFactor" would need a uniform of that name.
    return std::find(tracksReadByCode.begin(), tracksReadByCode.end(), name) != tracksReadByCode.end() ||
           std::find(floatUniforms.begin(), floatUniforms.end(), UniformNameOfTrack(name)) != floatUniforms.end();
}

std::vector<std::string> UnreadTrackWarnings(const std::string& sheetPath, const std::vector<SheetTrack>& tracks,
                                             const std::string& folder) {
    const std::vector<std::string> floatUniforms = FloatUniformsOfShaders(folder);
    std::vector<std::string> warnings;
    for (const SheetTrack& track : tracks) {
        if (IsTrackRead(track.name, floatUniforms)) continue;
        // Borrowing SheetError gives warnings the same SHEET:LINE: form as errors, but they are
        // returned apart from the errors and refuse nothing.
        SheetError warning{track.line, "warning: nothing reads track '" + track.name +
                                           "': the production's code does not read it and no shader of " + folder +
                                           " declares 'uniform float " + UniformNameOfTrack(track.name) + "'"};
        warnings.push_back(SheetErrorText(sheetPath, warning));
    }
    return warnings;
}
