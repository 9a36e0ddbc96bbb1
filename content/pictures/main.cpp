// Writes the overlay cards and the small picture into a folder.
//
// Usage: picture-generator OUTPUT_FOLDER

#include <cstdio>
#include <exception>
#include <string>

#include "Cards.h"

namespace {

// File names are appended directly, so the final slash is needed.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const Color kClear = {1.0f, 1.0f, 1.0f};

bool SaveCard(const Picture& card, const std::string& path) {
    if (card.SavePng(path, kClear)) return true;
    std::fprintf(stderr, "Could not write \"%s\"\n", path.c_str());
    return false;
}

}  // namespace

// Returns 0 when every file is written, 1 when a write fails or a std::exception is caught, and 2
// for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/";
    try {
        Fonts fonts{Font(std::string(kFontFolder) + "DejaVuSans.ttf"), Font(std::string(kFontFolder) + "DejaVuSans-Bold.ttf")};
        // The && chain paints each card just before saving it and stops at the first failure;
        // files already written stay in the folder.
        bool written = SaveCard(TitleCard(fonts), folder + "Drennik1.png") &&
                       SaveCard(EmblemCard(fonts), folder + "Drennik2.png") &&
                       SaveCard(CodeCard(fonts), folder + "geisha1.png") &&
                       SaveCard(MusicCard(fonts), folder + "geisha2.png") &&
                       SaveCard(GraphicsCard(fonts), folder + "geisha3.png");
        // Skipped after a failed card, so just one write error is reported.
        if (written && !SmallEmblem().SaveJpeg(folder + "g.jpg", 90)) {
            std::fprintf(stderr, "Could not write \"%sg.jpg\"\n", folder.c_str());
            written = false;
        }
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
