/*
 * Loads a text file into a string, reading in chunks so that its size need not be known
 * beforehand.
 */
#include "File.h"

#include <cstdio>
#include <vector>

Oru::String ReadTextFile(const Oru::String& path) {
    // A null path is reported like a file that cannot be opened.
    std::FILE* file = path.GetData() ? std::fopen(path.GetData(), "r") : nullptr;
    if (!file) throw Oru::Exception(Oru::String("Could not open input file: \"") + path + "\"", "src\\File", 11);

    std::vector<char> text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.insert(text.end(), chunk, chunk + got);
    std::fclose(file);

    // The String is built from a C string, which needs this terminator.
    text.push_back(0);
    return Oru::String(text.data());
}
