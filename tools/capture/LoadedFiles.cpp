/*
 * Builds the list of files from the running production itself, asking it for its resources, music
 * and programs, so the list follows what was loaded.
 */
#include "LoadedFiles.h"

#include <algorithm>
#include <filesystem>

#include "ProductionParts.h"
#include "Sync.h"
#include "TrackReaders.h"

std::vector<std::string> LoadedFiles(Demo& demo) {
    std::vector<std::string> files;
    auto add = [&files](const std::string& file) {
        // Keeps the first place of a file that several programs share.
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    if (std::filesystem::exists(productionSettingsPath)) add(productionSettingsPath);
    for (const Resource& resource : ProductionResources(demo))
        for (const std::string& file : resource.files) add(file);
    add(demo.settings.Music());
    const std::vector<std::string> floatUniforms = FloatUniformNames(ProductionPrograms(demo));
    // A track that neither the code nor a float uniform reads is left out.
    for (const std::string& track : Sync::TrackNames())
        if (IsTrackRead(track, floatUniforms)) add("Data/_" + track + ".track");
    return files;
}
