/*
 * Walks the demo's stages in their own order and joins what each gives into one flat list; a stage
 * that gives nothing adds nothing, so an index in the list does not tell the stage.
 */
#include "ProductionParts.h"

std::vector<Resource> ProductionResources(Demo& demo) {
    std::vector<Resource> resources;
    for (Stage* stage : demo.Stages()) {
        const std::vector<Resource> made = stage->Resources();
        resources.insert(resources.end(), made.begin(), made.end());
    }
    return resources;
}

std::vector<ShaderProgram*> ProductionPrograms(Demo& demo) {
    std::vector<ShaderProgram*> programs;
    for (Stage* stage : demo.Stages()) {
        const std::vector<ShaderProgram*> made = stage->Programs();
        programs.insert(programs.end(), made.begin(), made.end());
    }
    return programs;
}
