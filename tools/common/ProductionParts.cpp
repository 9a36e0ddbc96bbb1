#include "ProductionParts.h"

#include "Bloom.h"
#include "Sobrel.h"
#include "VeskProc.h"

std::vector<Resource> ProductionResources() {
    std::vector<Resource> resources;
    for (const std::vector<Resource>& effect :
         {VeskProc::Instance().Resources(), Bloom::Instance().Resources(), Sobrel::Instance().Resources()})
        resources.insert(resources.end(), effect.begin(), effect.end());
    return resources;
}

std::vector<ShaderProgram*> ProductionPrograms() {
    std::vector<ShaderProgram*> programs;
    for (const std::vector<ShaderProgram*>& effect :
         {VeskProc::Instance().Programs(), Bloom::Instance().Programs(), Sobrel::Instance().Programs()})
        programs.insert(programs.end(), effect.begin(), effect.end());
    return programs;
}
