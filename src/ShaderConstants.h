#pragma once

#include <string>
#include <vector>

// The numbers of a constant as the production's shaders declare them,
// "const float NAME = 1.9;" or "const vec2 NAME = vec2(960.0, 540.0);", in
// order; empty when the file cannot be read or declares no constant of that
// name. The scene takes the sculpture's size from there when it loads, and
// tests take the shaders' sizes and lengths, instead of keeping copies.
std::vector<float> ShaderConstant(const std::string& path, const std::string& name);
