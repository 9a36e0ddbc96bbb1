#include "LoadedFiles.h"

#include <algorithm>

#include "Demo.h"
#include "ProductionParts.h"
#include "Sync.h"
#include "TrackReaders.h"

std::vector<std::string> LoadedFiles() {
    std::vector<std::string> files;
    auto add = [&files](const std::string& file) {
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    for (const Resource& resource : ProductionResources())
        for (const std::string& file : resource.files) add(file);
    add(Demo::musicPath);
    const std::vector<std::string> floatUniforms = FloatUniformNames(ProductionPrograms());
    for (const std::string& track : Sync::TrackNames())
        if (IsTrackRead(track, floatUniforms)) add("Data/_" + track + ".track");
    return files;
}
