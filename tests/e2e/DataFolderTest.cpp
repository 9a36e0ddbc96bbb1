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
// so the report names the folder that was read. With none in either place,
// the report says where it looked.

namespace {

std::string TextureReport(const std::string& name) {
    return "Could not load texture \"Data/" + name + "\"\n\nFile: src\\Texture\nLine: 21";
}

// A folder as the report names it: without the '/' that ends it.
std::string Named(const std::string& folder) {
    return folder.substr(0, folder.size() - 1);
}

std::string NoDataReport(const std::string& working, const std::string& beside) {
    return "The Data folder was not found. It was looked for in:\n\n" + Named(working) + "\n" + Named(beside) +
           "\n\nIf you downloaded the show as an archive (a .zip file, say), extract the whole archive first, then "
           "start the program from the extracted folder, where the Data folder lies beside it.";
}

// The demo in a folder of its own, with a Data folder that lacks one picture
// unless `lacks` is null, and then none.
void Install(const std::string& folder, const char* lacks) {
    std::filesystem::copy_file(EXECUTABLE_DIR "/demo", folder + "demo");
    if (!lacks) return;
    ProductionData::Write(folder);
    unlink((folder + "Data/" + lacks).c_str());
}

TEST(DataFolderTest, TheWorkingDirectorysDataWinsOverTheOneBesideTheExecutable) {
    struct Case {
        const char* name;
        const char* besideLacks;   // nullptr: no Data beside the executable
        const char* workingLacks;  // nullptr: no Data in the working directory
    };
    const Case cases[] = {
        {"Data only beside the executable", "g.jpg", nullptr},
        {"Data in both places", "g.jpg", "Drennik1.png"},
        {"Data in neither place", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TempFolder installed, working;
        Install(installed.Path(), c.besideLacks);
        if (c.workingLacks) {
            ProductionData::Write(working.Path());
            unlink((working.Path() + "Data/" + c.workingLacks).c_str());
        }
        std::string report = c.workingLacks  ? TextureReport(c.workingLacks)
                             : c.besideLacks ? TextureReport(c.besideLacks)
                                             : NoDataReport(working.Path(), installed.Path());
        ProgramResult result = RunProgram({installed.Path() + "demo"}, DemoRun::Options(working.Path(), 60));
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, DemoRun::FatalReport(report)) << c.name;
    }
}

// The folder's name is the user's: the executable's folder is found and
// entered whatever its name is made of, and however long its path.
TEST(DataFolderTest, TheDataBesideTheExecutableIsFoundWhateverTheFolderIsCalled) {
    const std::string names[] = {
        "demos",
        "caf\xC3\xA9",                           // café
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // 日本語
        "caf\xE9",                               // Latin-1: no UTF-8 text
        std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(120, 'c'),
    };
    for (const std::string& name : names) {
        TempFolder root, working;
        std::string installed = root.Path() + name + "/";
        std::filesystem::create_directories(installed);
        Install(installed, "g.jpg");
        ProgramResult result = RunProgram({installed + "demo"}, DemoRun::Options(working.Path(), 60));
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err, DemoRun::FatalReport(TextureReport("g.jpg"))) << name;
    }
}

// With no Data folder the report comes before anything else: here, where
// there is no display at all, switching the display would fail first.
TEST(DataFolderTest, NoDataFolderIsReportedBeforeTheDisplayIsTouched) {
    TempFolder installed;
    Install(installed.Path(), nullptr);
    ProgramResult result =
        RunProgram({installed.Path() + "demo"}, DemoRun::Options(installed.Path(), 60, {{"DISPLAY", ""}}));
    EXPECT_EQ(result.status, 1);
    // Started from its own folder, the one folder looked in is named once.
    std::string report = NoDataReport(installed.Path(), installed.Path());
    std::string once = Named(installed.Path()) + "\n";
    report.erase(report.find(once + once), once.size());
    EXPECT_EQ(result.err, DemoRun::FatalReport(report));
}

}  // namespace
