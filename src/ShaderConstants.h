#pragma once

#include <oru/String.h>

#include <map>
#include <string>
#include <vector>

// A file of constants that shader stages share and the code reads as well,
// so that a value such as the sculpture's size has one home. It holds one
// form of line only:
//
//     const float NAME = NUMBER;   // an optional comment
//
// and blank lines and lines of comment ("//"). The spaces around "=" and
// ";" may be left out. Anything else is an error, never a value quietly
// misread: a comment cannot declare a constant, and a constant cannot hide.
struct ShaderConstants {
    Oru::String text;                     // the file as read, for the stages
    std::map<std::string, float> values;  // by name
};

// Reads the file at path. Throws Oru::Exception, naming the file and the
// line and what was expected, for a line of another form, a name declared
// twice, or a name of required that the file does not declare; and the
// file reading's own when it cannot be read.
ShaderConstants ReadShaderConstants(const char* path, const std::vector<const char*>& required);
