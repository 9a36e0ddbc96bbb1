#include "ProductionParts.h"

#include "Demo.h"

std::vector<Resource> ProductionResources() {
    std::vector<Resource> resources;
    for (Stage* stage : Demo::Stages()) {
        const std::vector<Resource> made = stage->Resources();
        resources.insert(resources.end(), made.begin(), made.end());
    }
    return resources;
}

std::vector<ShaderProgram*> ProductionPrograms() {
    std::vector<ShaderProgram*> programs;
    for (Stage* stage : Demo::Stages()) {
        const std::vector<ShaderProgram*> made = stage->Programs();
        programs.insert(programs.end(), made.begin(), made.end());
    }
    return programs;
}
