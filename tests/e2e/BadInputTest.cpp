#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DemoRun.h"
#include "ProductionData.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "TrackFixture.h"

// Every way a demo maker's Data folder or a viewer's machine can break the
// production, each run end to end against the real demo: the run must end
// with the right report or the documented fallback, never a crash or a hang.

namespace {

// Changes a complete fixture Data folder below root.
using Breakage = std::function<void(const std::string& root)>;

std::string DataPath(const std::string& root, const std::string& name) { return root + "Data/" + name; }

void Write(const std::string& root, const std::string& name, const std::string& bytes) {
    ProductionData::WriteText(root, "Data/" + name, bytes);
}

void Remove(const std::string& root, const std::string& name) { std::remove(DataPath(root, name).c_str()); }

// Keeps the first `kept` bytes of a file.
void Cut(const std::string& root, const std::string& name, size_t kept) {
    Write(root, name, TempFolder::Read(DataPath(root, name)).substr(0, kept));
}

void WriteSkybox(const std::string& root, int width, int height) {
    ProductionData::WritePicture(DataPath(root, "skyboxlol.jpg"), ProductionData::skybox, width, height);
}

// "Part" 1.0 selects an effect the list does not hold: a run that gets as
// far as its first frame ends there with the List's report.
void StopAtFirstFrame(const std::string& root) { Write(root, "_Part.track", TrackBytes({{0, 1.0f, StepByte}})); }

const std::string firstFrameReport = "Index out of bounds\n\nFile: oru\\include\\Oru/List\nLine: 147";

std::string ReadReport(const std::string& path) { return "Could not open input file: \"Data/" + path + "\"\n\nFile: src\\File\nLine: 11"; }

std::string TextureReport(const std::string& path) {
    return "Could not load texture \"Data/" + path + "\"\n\nFile: src\\Texture\nLine: 21";
}

std::string SkyboxReport() { return "Could not load texture \"Data/skyboxlol.jpg\"\n\nFile: src\\CubeTexture\nLine: 9"; }

// Stands for the driver's compile or link log, which the report carries.
const std::string driverLog = "<log>";

// Every file the production loads at start, in load order: the screen
// post-process's, the bloom's, then the scene effect's.
const char* const loadOrder[] = {
    "VeskProc.vert", "VeskProc.frag", "Blit.vert",    "Blit.frag",    "Blur.frag",
    "Mix.frag",      "Sobrel.vert",   "Sobrel.frag",  "g.jpg",        "Drennik1.png",
    "Drennik2.png",  "geisha1.png",   "geisha2.png",  "geisha3.png",  "skyboxlol.jpg",
};

std::string MissingFileReport(const std::string& name) {
    if (name == "skyboxlol.jpg") return SkyboxReport();
    bool picture = name.size() > 4 && (name.substr(name.size() - 4) == ".jpg" || name.substr(name.size() - 4) == ".png");
    return picture ? TextureReport(name) : ReadReport(name);
}

struct FatalRow {
    std::string name;
    Breakage breakData;
    std::string report;  // the report's text; driverLog marks where the driver's log goes
    std::map<std::string, std::string> environment;
};

// Each file missing together with every file loaded after it: the report
// names the file, so it is read, and read before all the later ones.
std::vector<FatalRow> MissingFileRows() {
    std::vector<FatalRow> rows;
    const size_t count = sizeof loadOrder / sizeof loadOrder[0];
    for (size_t first = 0; first < count; ++first) {
        std::string rowName = "Missing_" + std::string(loadOrder[first]);
        for (char& c : rowName)
            if (c == '.') c = '_';
        rows.push_back({rowName,
                        [first, count](const std::string& root) {
                            for (size_t i = first; i < count; ++i) Remove(root, loadOrder[i]);
                        },
                        MissingFileReport(loadOrder[first]),
                        {}});
    }
    return rows;
}

const char* const vertexOutputsFloat = R"(#version 330 compatibility
out float shade;
void main() { shade = 1.0; gl_Position = gl_Vertex; }
)";

const char* const fragmentTakesVec2 = R"(#version 330 compatibility
in vec2 shade;
void main() { gl_FragColor = vec4(shade, 0.0, 1.0); }
)";

std::vector<FatalRow> BrokenDataRows() {
    return {
        // Pictures.
        {"TruncatedJpeg", [](const std::string& root) { Cut(root, "g.jpg", 300); }, TextureReport("g.jpg"), {}},
        {"TextFileNamedPng", [](const std::string& root) { Write(root, "Drennik2.png", "not a picture\n"); },
         TextureReport("Drennik2.png"), {}},
        {"ZeroBytePicture", [](const std::string& root) { Write(root, "geisha3.png", ""); }, TextureReport("geisha3.png"), {}},
        {"TruncatedSkybox", [](const std::string& root) { Cut(root, "skyboxlol.jpg", 300); }, SkyboxReport(), {}},
        {"ZeroByteSkybox", [](const std::string& root) { Write(root, "skyboxlol.jpg", ""); }, SkyboxReport(), {}},
        // 6 x 12 pixels: faces of 2 x 3, which no cube map takes.
        {"SkyboxWithFacesThatAreNotSquare", [](const std::string& root) { WriteSkybox(root, 6, 12); },
         "GL error has occurred: invalid value\n\nFile: src\\CubeTexture\nLine: 37", {}},
        // 7 x 9 pixels: square faces of 2 x 2, the last column and row unused.
        {"SkyboxThatDividesUnevenlyIntoSquareFacesLoads",
         [](const std::string& root) {
             WriteSkybox(root, 7, 9);
             StopAtFirstFrame(root);
         },
         firstFrameReport, {}},

        // Shaders.
        {"ShaderSyntaxError", [](const std::string& root) { Write(root, "Blur.frag", "void main() { gl_FragColor = ; }\n"); },
         "Shader compile failed:\n" + driverLog + "\n\nFile: src\\Shader\nLine: 43", {}},
        {"ShadersThatDoNotLink",
         [](const std::string& root) {
             Write(root, "Sobrel.vert", vertexOutputsFloat);
             Write(root, "Sobrel.frag", fragmentTakesVec2);
         },
         "Program link failed:\n" + driverLog + "\n\nFile: src\\Program\nLine: 21", {}},
        {"EmptyShader", [](const std::string& root) { Write(root, "VeskProc.vert", ""); },
         "Shader compile failed:\n" + driverLog + "\n\nFile: src\\Shader\nLine: 43", {}},

        // Track files: the complete records are kept, so the key at row 0
        // selects the missing effect at the first frame.
        {"TrackCountFarBeyondTheRecords",
         [](const std::string& root) { Write(root, "_Part.track", TrackBytes(INT32_MAX, {{0, 1.0f, StepByte}})); },
         firstFrameReport, {}},
        {"TrackWithATruncatedRecord",
         [](const std::string& root) {
             std::string bytes = TrackBytes({{0, 1.0f, StepByte}, {5, 0.0f, StepByte}});
             Write(root, "_Part.track", bytes.substr(0, bytes.size() - 4));
         },
         firstFrameReport, {}},

        // Environment. A desktop session always has a runtime folder; without
        // one the display library looking for a compositor complains on stderr.
        {"NoDisplay", [](const std::string&) {}, "Could not create fullscreen window\n\nFile: src\\Window\nLine: 54",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", "/tmp"}}},
    };
}

std::vector<FatalRow> FatalRows() {
    std::vector<FatalRow> rows = MissingFileRows();
    for (FatalRow& row : BrokenDataRows()) rows.push_back(row);
    return rows;
}

void PrintTo(const FatalRow& row, std::ostream* out) { *out << row.name; }

class FatalReportTest : public testing::TestWithParam<FatalRow> {};

// Exit 1 after exactly the row's report on stderr, nothing on stdout, no
// crash on the way out and no hang.
TEST_P(FatalReportTest, EndsWithTheReport) {
    const FatalRow& row = GetParam();
    TempFolder folder;
    ProductionData::Write(folder.Path());
    row.breakData(folder.Path());

    ProgramResult result = RunProgram(DemoRun::Command(), DemoRun::Options(folder.Path(), 60, row.environment));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.out, "");

    std::string expected = DemoRun::FatalReport(row.report);
    size_t log = expected.find(driverLog);
    if (log == std::string::npos) {
        EXPECT_EQ(result.err, expected);
        return;
    }
    std::string before = expected.substr(0, log);
    std::string after = expected.substr(log + driverLog.size());
    ASSERT_GT(result.err.size(), before.size() + after.size()) << result.err;
    EXPECT_EQ(result.err.substr(0, before.size()), before);
    EXPECT_EQ(result.err.substr(result.err.size() - after.size()), after);
    std::string driverText = result.err.substr(before.size(), result.err.size() - before.size() - after.size());
    EXPECT_NE(driverText.find("error"), std::string::npos) << driverText;
}

INSTANTIATE_TEST_SUITE_P(BadInput, FatalReportTest, testing::ValuesIn(FatalRows()),
                         [](const testing::TestParamInfo<FatalRow>& info) { return info.param.name; });

}  // namespace
