// Writes the executable's icon: the production's emblem at the sizes
// Explorer and the task bar show.
//
// Usage: icon-generator OUTPUT.ico

#include <cstdio>
#include <vector>

#include "Cards.h"
#include "IcoFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    std::vector<Picture> pictures;
    for (int size : {16, 24, 32, 48, 64, 256}) pictures.push_back(IconEmblem(size));
    if (!SaveIco(pictures, argv[1])) {
        std::fprintf(stderr, "Could not write \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
