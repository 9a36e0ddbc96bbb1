/*
 * Builds a program's display name from its fragment path and omissions.
 */
#include "ShaderProgram.h"

std::string ProgramSource::Name() const {
    std::string name = fragmentPath;
    // With no slash, npos + 1 wraps to 0 and nothing is erased.
    name.erase(0, name.find_last_of('/') + 1);
    for (size_t i = 0; i < leaveOut.size(); ++i) name += (i == 0 ? " " : ", ") + std::string(leaveOut[i]);
    return name;
}
