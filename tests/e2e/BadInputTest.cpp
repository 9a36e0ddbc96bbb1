#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CaptureRun.h"
#include "DemoRun.h"
#include "PrivateDisplay.h"
#include "ProductionData.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "TrackFixture.h"
#include "WavBytes.h"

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

// Keeps the first bytes of a file, all but `dropped` of them.
void CutEnd(const std::string& root, const std::string& name, size_t dropped) {
    std::string bytes = TempFolder::Read(DataPath(root, name));
    Write(root, name, bytes.substr(0, bytes.size() - dropped));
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
    "VeskProc.vert", "VeskProc.frag", "Blit.vert",   "Blit.frag",    "Blur.frag",    "Mix.frag",
    "Sculpture.glsl", "Sobrel.vert",  "Sobrel.frag", "g.jpg",        "Drennik1.png", "Drennik2.png",
    "geisha1.png",   "geisha2.png",   "geisha3.png", "skyboxlol.jpg",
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
        // Cut short at the end of its last scan, as an interrupted copy leaves it.
        {"TruncatedJpeg", [](const std::string& root) { CutEnd(root, "g.jpg", 4); }, TextureReport("g.jpg"), {}},
        {"TextFileNamedPng", [](const std::string& root) { Write(root, "Drennik2.png", "not a picture\n"); },
         TextureReport("Drennik2.png"), {}},
        {"ZeroBytePicture", [](const std::string& root) { Write(root, "geisha3.png", ""); }, TextureReport("geisha3.png"), {}},
        {"TruncatedSkybox", [](const std::string& root) { CutEnd(root, "skyboxlol.jpg", 4); }, SkyboxReport(), {}},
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

        // The sculpture's size: a comment that names a constant declares
        // nothing, and a line of another form is refused with its number.
        {"SculptureSizeOnlyInAComment",
         [](const std::string& root) {
             Write(root, "Sculpture.glsl", "const float kSkinRadius = 1.32;\n// const float kSlabThrow = 0.3;\n");
         },
         "\"Data/Sculpture.glsl\": kSlabThrow is not declared; expected a line const float NAME = NUMBER;"
         "\n\nFile: src\\ShaderConstants\nLine: 29", {}},
        {"SculptureSizeInAnotherForm",
         [](const std::string& root) {
             Write(root, "Sculpture.glsl", "const float kSkinRadius = 1.32;\nfloat kSlabThrow = 0.3;\n");
         },
         "\"Data/Sculpture.glsl\" line 2: expected const float NAME = NUMBER;, found float kSlabThrow = 0.3;"
         "\n\nFile: src\\ShaderConstants\nLine: 21", {}},

        // An effect the list does not hold, selected at the first frame.
        {"PartWithoutAnEffect", StopAtFirstFrame, firstFrameReport, {}},
        // "Flash" declared as an int: setting it as a float is an invalid
        // operation, which the frame reports once the effect has rendered.
        {"GlErrorLeftByTheEffect",
         [](const std::string& root) {
             Write(root, "VeskProc.frag", "#version 330 compatibility\nuniform int Flash;\n"
                                          "void main() { gl_FragColor = vec4(float(Flash)); }\n");
         },
         "GL error has occurred: invalid operation\n\nFile: Demo\nLine: 45", {}},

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

        // The production's settings: read before the window opens; a scene's
        // files load after the sculpture's, and a production whose own scene
        // 0 takes the sculpture's place needs none of the sculpture's or the
        // post-process's files, and reaches its first frame without them.
        {"BadSettingsFile",
         [](const std::string& root) { Write(root, "production.settings", "title \"hi dad\"\ntempo 0\n"); },
         "\"Data/production.settings\" line 2: bad tempo '0': expected beats a minute, a number from 1 to 1000"
         "\n\nFile: src\\ProductionSettings\nLine: 30", {}},
        {"BrokenSceneShader",
         [](const std::string& root) {
             Write(root, "production.settings", "scene 1 \"Data/Scene.frag\"\n");
             Write(root, "Scene.frag", "#version 130\nvoid main() { gl_FragColor = ; }\n");
         },
         "Shader compile failed:\n" + driverLog + "\n\nFile: src\\Shader\nLine: 43", {}},
        {"MissingScenePicture",
         [](const std::string& root) {
             Write(root, "production.settings", "scene 1 \"Data/Scene.frag\"\npicture Logo \"Data/logo.png\"\n");
             Write(root, "Scene.frag", "#version 130\nvoid main() { gl_FragColor = vec4(1.0); }\n");
         },
         TextureReport("logo.png"), {}},
        {"OwnSceneZeroNeedsNoFileOfTheSculpture",
         [](const std::string& root) {
             Write(root, "production.settings", "scene 0 \"Data/Scene.frag\"\n");
             Write(root, "Scene.frag", "#version 130\nvoid main() { gl_FragColor = vec4(1.0); }\n");
             for (const char* name : loadOrder) Remove(root, name);
             StopAtFirstFrame(root);
         },
         firstFrameReport, {}},

        // Environment. Without a runtime folder either, as over SSH or in a
        // container: no library may print while SDL looks for a display.
        {"NoDisplay", [](const std::string&) {}, "Could not create fullscreen window\n\nFile: src\\Window\nLine: 54",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", ""}}},
    };
}

std::vector<FatalRow> FatalRows() {
    std::vector<FatalRow> rows = MissingFileRows();
    for (FatalRow& row : BrokenDataRows()) rows.push_back(row);
    return rows;
}

void PrintTo(const FatalRow& row, std::ostream* out) { *out << row.name; }

class FatalReportTest : public testing::TestWithParam<FatalRow> {};

// Exit 1 after exactly this report on stderr, nothing on stdout, no crash
// on the way out and no hang.
void ExpectFatalReport(const ProgramResult& result, const std::string& report) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.out, "");

    std::string expected = DemoRun::FatalReport(report);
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

TEST_P(FatalReportTest, EndsWithTheReport) {
    const FatalRow& row = GetParam();
    TempFolder folder;
    ProductionData::Write(folder.Path());
    row.breakData(folder.Path());

    ProgramResult result = RunProgram(DemoRun::Command(), DemoRun::Options(folder.Path(), 60, row.environment));
    ExpectFatalReport(result, row.report);
}

// The capture tool starts the production as demo does, so broken data ends
// it with the same report, and no frame is written. It places frames by the
// music, so it gets the real music. It runs without a display anyway, so
// only the rows about the data apply.
class CaptureReportTest : public testing::TestWithParam<FatalRow> {};

TEST_P(CaptureReportTest, EndsWithDemosReportAndWritesNoFrame) {
    const FatalRow& row = GetParam();
    TempFolder folder;
    ProductionData::Write(folder.Path());
    std::filesystem::copy_file(SOURCE_DIR "/Data/Drennik.mp3", DataPath(folder.Path(), "Drennik.mp3"),
                               std::filesystem::copy_options::overwrite_existing);
    row.breakData(folder.Path());

    ProgramResult result = RunCapture({"--at", "0.5", "--png", "frame.png"}, folder.Path());
    ExpectFatalReport(result, row.report);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "frame.png"));
}

std::vector<FatalRow> DataRows() {
    std::vector<FatalRow> rows;
    for (const FatalRow& row : FatalRows())
        if (row.environment.empty()) rows.push_back(row);
    return rows;
}

std::string RowName(const testing::TestParamInfo<FatalRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BadInput, FatalReportTest, testing::ValuesIn(FatalRows()), RowName);
INSTANTIATE_TEST_SUITE_P(BadInput, CaptureReportTest, testing::ValuesIn(DataRows()), RowName);

std::string RandomBytes(size_t size) {
    std::mt19937 generator(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

// The music cut ten bytes into a frame: after the header found from the
// middle of the file on.
void CutInAFrame(const std::string& root) {
    std::string music = TempFolder::Read(DataPath(root, "Drennik.mp3"));
    size_t header = music.find("\xFF\xFB", music.size() / 2);
    Write(root, "Drennik.mp3", music.substr(0, header == std::string::npos ? music.size() / 2 : header + 10));
}

struct FullRunRow {
    std::string name;
    Breakage breakData;  // applied to a fixture with a second of music
    std::map<std::string, std::string> environment;
};

// Each run also carries a broken "Part" track: a value of 1.0 at any row
// would select an effect the list does not hold and end the run with a report.
std::vector<FullRunRow> FullRunRows() {
    return {
        {"MissingMusicRunsOnTheWallClockWithEveryTrackAtRowZero",
         [](const std::string& root) {
             Remove(root, "Drennik.mp3");
             Write(root, "_Part.track", TrackBytes({{0, 0.0f, StepByte}, {1, 1.0f, StepByte}}));
         },
         {}},
        {"ZeroByteMusicAndZeroByteTrack",
         [](const std::string& root) {
             Write(root, "Drennik.mp3", "");
             Write(root, "_Part.track", "");
         },
         {}},
        {"RandomBytesAsMusicAndANegativeTrackCount",
         [](const std::string& root) {
             Write(root, "Drennik.mp3", RandomBytes(64 * 1024));
             Write(root, "_Part.track", TrackBytes(-1, {{0, 1.0f, StepByte}}));
         },
         {}},
        // The segment of an unknown kind reaches past the end of the timeline.
        {"MusicCutInAFrameAndAnUnknownInterpolation",
         [](const std::string& root) {
             CutInAFrame(root);
             Write(root, "_Part.track", TrackBytes({{0, 1.0f, 0x7F}, {1000, 1.0f, StepByte}}));
         },
         {}},
        // No track files at all: every track reads 0.0.
        {"WavRenamedMp3AndNoTrackFiles",
         [](const std::string& root) { Write(root, "Drennik.mp3", WavBytes(std::vector<int16_t>(2 * 44100))); },
         {}},
        {"NoAudioDeviceAndMusicShorterThanTheTimeline", [](const std::string&) {},
         {{"SDL_AUDIODRIVER", "no-such-audio-driver"}}},
        // SDL tries every audio driver it has; on a machine without a sound
        // card their libraries must not print on the way to the silent output.
        {"AudioDriversProbedQuietly", [](const std::string&) {}, {{"SDL_AUDIODRIVER", ""}}},
    };
}

// Runs that play the whole timeline, side by side since each takes 33 s:
// every one ends after 33 s with status 0 and nothing on stderr.
TEST(BadInputFullRuns, EndAfterTheTimelineWithStatusZero) {
    std::vector<FullRunRow> rows = FullRunRows();
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::unique_ptr<RunningProgram>> runs;
    for (const FullRunRow& row : rows) {
        folders.push_back(std::make_unique<TempFolder>());
        const std::string& root = folders.back()->Path();
        ProductionData::Write(root);
        ASSERT_TRUE(ProductionData::WriteMusic(root));
        row.breakData(root);
        runs.push_back(std::make_unique<RunningProgram>(DemoRun::Command(), DemoRun::Options(root, 120, row.environment)));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        DemoRun::ExpectWholeTimeline(runs[i]->Wait());
    }
}

// Writes bytes into a named pipe once its reader has opened it.
bool FeedPipe(const std::string& path, const std::string& bytes) {
    int pipe = -1;
    for (int attempt = 0; attempt < 300 && pipe < 0; ++attempt) {
        pipe = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (pipe < 0 && errno != ENXIO) return false;
        if (pipe < 0) usleep(100 * 1000);
    }
    if (pipe < 0) return false;
    fcntl(pipe, F_SETFL, 0);
    bool written = write(pipe, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(pipe);
    return written;
}

// Escape already down when the frame loop is first reached ends the run
// before any frame. The first picture is a pipe that the test fills only
// once the key is down, so the demo waits in its loading until then.
TEST(BadInputEscape, EscapeHeldAtStartEndsTheRunBeforeTheFirstFrame) {
    TempFolder folder;
    const std::string& root = folder.Path();
    ProductionData::Write(root);
    ASSERT_TRUE(ProductionData::WriteMusic(root));
    StopAtFirstFrame(root);
    std::string picture = TempFolder::Read(DataPath(root, "g.jpg"));
    Remove(root, "g.jpg");
    ASSERT_EQ(mkfifo(DataPath(root, "g.jpg").c_str(), 0600), 0);

    // The key stays down on this display until the display ends.
    PrivateDisplay display;
    ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
    RunningProgram demo(DemoRun::Command(), DemoRun::Options(root, 60, {{"DISPLAY", display.Name()}}));
    std::string processId = std::to_string(demo.ProcessId());
    bool held = DemoRun::RequestUntilAnswered(demo,
                                              {"xdotool", "search", "--all", "--pid", processId, "--name", "^hi mom$",
                                               "keydown", "--window", "%1", "Escape"},
                                              display.Name());
    bool fed = FeedPipe(DataPath(root, "g.jpg"), picture);
    ProgramResult result = demo.Wait();
    ASSERT_TRUE(held) << "the demo's window never came; the demo ended with status " << result.status << ":\n"
                      << result.err;
    EXPECT_TRUE(fed);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.err, "");
}

}  // namespace
