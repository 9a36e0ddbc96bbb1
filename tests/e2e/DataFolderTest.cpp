#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "DemoRun.h"
#include "ProductionData.h"
#include "RunProgram.h"
#include "TempFolder.h"

// Which Data folder the demo reads when it is started from a folder other
// than its own: the working directory's, and only when there is none there,
// the one beside the executable. Each Data folder lacks a different picture,
// so the report names the folder that was read.

namespace {

std::string TextureReport(const std::string& name) {
    return "Could not load texture \"Data/" + name + "\"\n\nFile: src\\Texture\nLine: 21";
}

TEST(DataFolderTest, TheWorkingDirectorysDataWinsOverTheOneBesideTheExecutable) {
    struct Case {
        const char* name;
        const char* besideLacks;   // nullptr: no Data beside the executable
        const char* workingLacks;  // nullptr: no Data in the working directory
        std::string report;
    };
    const Case cases[] = {
        {"Data only beside the executable", "g.jpg", nullptr, TextureReport("g.jpg")},
        {"Data in both places", "g.jpg", "Drennik1.png", TextureReport("Drennik1.png")},
        {"Data in neither place", nullptr, nullptr,
         "Could not open input file: \"Data/VeskProc.vert\"\n\nFile: src\\File\nLine: 11"},
    };
    for (const Case& c : cases) {
        TempFolder installed, working;
        std::filesystem::copy_file(EXECUTABLE_DIR "/demo", installed.Path() + "demo");
        if (c.besideLacks) {
            ProductionData::Write(installed.Path());
            unlink((installed.Path() + "Data/" + c.besideLacks).c_str());
        }
        if (c.workingLacks) {
            ProductionData::Write(working.Path());
            unlink((working.Path() + "Data/" + c.workingLacks).c_str());
        }
        ProgramResult result = RunProgram({installed.Path() + "demo"}, DemoRun::Options(working.Path(), 60));
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, DemoRun::FatalReport(c.report)) << c.name;
    }
}

}  // namespace
