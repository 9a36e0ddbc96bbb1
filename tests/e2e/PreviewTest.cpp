#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoRun.h"
#include "Picture.h"
#include "PrivateDisplay.h"
#include "RunProgram.h"
#include "TempFolder.h"

// The preview, run from a scratch copy of the repository's Data/ and track
// sheet, on an X server of the test's own. What its window shows is read
// from that server, keys are sent to its window, and the files are edited as
// an author saves them.

namespace {

const std::string sheet = "content/tracks/production.sheet";

struct Look {
    std::string title;
    Picture picture;
};

double MeanDifference(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.Empty()) return 255.0;
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / a.rgb.size();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every pixel of the picture has this colour.
bool AllOf(const Picture& picture, unsigned char r, unsigned char g, unsigned char b) {
    if (picture.Empty()) return false;
    for (size_t i = 0; i < picture.rgb.size(); i += 3)
        if (picture.rgb[i] != r || picture.rgb[i + 1] != g || picture.rgb[i + 2] != b) return false;
    return true;
}

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
        namespace fs = std::filesystem;
        fs::copy(SOURCE_DIR "/Data", folder.Path() + "Data", fs::copy_options::recursive);
        fs::create_directories(folder.Path() + "content/tracks");
        fs::copy_file(SOURCE_DIR "/" + sheet, folder.Path() + sheet);
    }

    void TearDown() override {
        if (preview) preview.reset();  // kills a preview a failed test left running
    }

    // Starts the preview and waits for its first frame: the window's title
    // shows the time once a frame is on screen.
    void Start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), EXECUTABLE_DIR "/preview");
        preview = std::make_unique<RunningProgram>(
            arguments, DemoRun::Options(folder.Path(), 1200, {{"DISPLAY", display.Name()}}));
        std::string pid = std::to_string(preview->ProcessId());
        for (int attempt = 0; attempt < 600 && window.empty() && !preview->HasEnded(); ++attempt) {
            ProgramResult found = OnDisplay({"xdotool", "search", "--all", "--pid", pid, "--name", "^preview"});
            if (found.status == 0) window = found.out.substr(0, found.out.find('\n'));
            if (window.empty()) usleep(100 * 1000);
        }
        ASSERT_FALSE(window.empty()) << "the preview's window never appeared";
        WaitFor([](const Look& look) { return Contains(look.title, " s  row "); }, "a first frame");
    }

    Look LookAtWindow() const {
        std::string path = folder.Path() + "window.ppm";
        ProgramResult result = OnDisplay({EXECUTABLE_DIR "/window-pixels", window, path});
        if (result.status != 0) return {};
        return {result.out.substr(0, result.out.find('\n')), Picture::Load(path)};
    }

    // Looks at the window until the condition holds, for up to three minutes:
    // with the sanitizer build's software renderer on a busy machine a frame
    // can take half a minute. The test fails when the condition never holds
    // or the preview ends.
    Look WaitFor(const std::function<bool(const Look&)>& condition, const std::string& what) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        Look look = LookAtWindow();
        while (!condition(look) && std::chrono::steady_clock::now() < deadline && !preview->HasEnded()) {
            usleep(100 * 1000);
            look = LookAtWindow();
        }
        EXPECT_TRUE(condition(look)) << "waited in vain for " << what << "; the title: " << look.title;
        return look;
    }

    Look WaitForTitle(const std::string& part) const {
        return WaitFor([&](const Look& look) { return Contains(look.title, part); }, "the title to hold '" + part + "'");
    }

    void Press(const std::string& key) const { OnDisplay({"xdotool", "key", "--window", window, key}); }

    ProgramResult OnDisplay(const std::vector<std::string>& command) const {
        ProgramOptions options;
        options.environment = {{"DISPLAY", display.Name()}};
        return RunProgram(command, options);
    }

    void Edit(const std::string& name, const std::string& from, const std::string& to) const {
        std::string text = TempFolder::Read(folder.Path() + name);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Save(name, text.replace(at, from.size(), to));
    }

    // Written beside the file and renamed over it, as editors save.
    void Save(const std::string& name, const std::string& text) const {
        folder.Write(name + ".saving", text);
        std::filesystem::rename(folder.Path() + name + ".saving", folder.Path() + name);
    }

    // Escape ends the preview with status 0.
    ProgramResult Quit() {
        Press("Escape");
        ProgramResult result = preview->Wait();
        preview.reset();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.signal, 0);
        return result;
    }

    TempFolder folder;
    PrivateDisplay display;
    std::unique_ptr<RunningProgram> preview;
    std::string window;  // the X window's id
};

}  // namespace

// The composite's dry level goes to 0 at 2 s: the picture becomes the glow
// alone. A broken sheet afterwards changes nothing on screen.
TEST_F(PreviewTest, FollowsTheSheetAndKeepsTheTracksOfABrokenOne) {
    Start({"--paused", "--at", "2"});
    Look first = WaitForTitle("2.000 s  row 37  1:0:5  paused");
    ASSERT_FALSE(first.picture.Empty());
    EXPECT_FALSE(AllOf(first.picture, 0, 0, 0)) << "the first frame is black";

    Edit(sheet, "track Bloom Dry\n0:0             1  step", "track Bloom Dry\n0:0             0  step");
    Look glow = WaitFor([&](const Look& look) { return MeanDifference(look.picture, first.picture) > 2.0; },
                        "the picture to follow the sheet");

    // The tracks written are those the track tool compiles from the same sheet.
    TempFolder compiled;
    ASSERT_EQ(RunProgram({EXECUTABLE_DIR "/track", "compile", folder.Path() + sheet, compiled.Path()}).status, 0);
    EXPECT_EQ(TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track"), TempFolder::Read(compiled.Path() + "_Bloom Dry.track"));

    Edit(sheet, "track Bloom Dry\n0:0             0  step", "track Bloom Dry\n0:0             none  step");
    Look kept = WaitForTitle("sheet error");
    EXPECT_EQ(kept.picture.rgb, glow.picture.rgb);
    EXPECT_EQ(TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track"), TempFolder::Read(compiled.Path() + "_Bloom Dry.track"));

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, sheet + ":466: bad value 'none': expected a finite decimal number\n")) << result.err;
}

// Edited while no preview ran: the first frame already has the sheet's tracks.
TEST_F(PreviewTest, CompilesTheSheetAtStart) {
    Edit(sheet, "track Bloom Dry\n0:0             1  step", "track Bloom Dry\n0:0             0  step");
    TempFolder compiled;
    ASSERT_EQ(RunProgram({EXECUTABLE_DIR "/track", "compile", folder.Path() + sheet, compiled.Path()}).status, 0);
    ASSERT_NE(TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track"), TempFolder::Read(compiled.Path() + "_Bloom Dry.track"));

    Start({"--paused", "--at", "2"});
    Look first = WaitForTitle("2.000 s");
    EXPECT_FALSE(Contains(first.title, "error")) << first.title;
    EXPECT_EQ(TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track"), TempFolder::Read(compiled.Path() + "_Bloom Dry.track"));

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.out, "preview: 28 tracks from " + sheet + " written to Data/ and in use\n")) << result.out;
    EXPECT_EQ(result.err, "");
}

// A sheet broken before the start: the tracks in Data/ stay in use, and the
// title and stderr say why.
TEST_F(PreviewTest, ABrokenSheetAtStartKeepsTheTracksInDataAndSaysSo) {
    std::string kept = TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track");
    Edit(sheet, "track Bloom Dry\n0:0             1  step", "track Bloom Dry\n0:0             0  stop");
    Start({"--paused", "--at", "2"});
    WaitForTitle("2.000 s  row 37  1:0:5  paused  sheet error");
    EXPECT_EQ(TempFolder::Read(folder.Path() + "Data/_Bloom Dry.track"), kept);

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, sheet + ":466: unknown interpolation 'stop'")) << result.err;
    EXPECT_TRUE(Contains(result.err, "preview: " + sheet + " has errors; the tracks in Data/ stay as they were\n")) << result.err;
}

// The composite, the last pass, drawn in one colour; then broken; then restored.
TEST_F(PreviewTest, ShowsAnEditedShaderAndKeepsTheLastGoodOneOfABrokenEdit) {
    std::string mix = TempFolder::Read(SOURCE_DIR "/Data/Mix.frag");
    Start({"--paused", "--at", "12.5"});
    Look first = WaitForTitle("12.500 s");

    Save("Data/Mix.frag", "#version 130\nvoid main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n");
    WaitFor([](const Look& look) { return AllOf(look.picture, 255, 0, 255); }, "the whole picture in the shader's colour");

    Save("Data/Mix.frag", "#version 130\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0) }\n");
    Look kept = WaitForTitle("error in Mix.frag");
    EXPECT_TRUE(AllOf(kept.picture, 255, 0, 255)) << "the last good program is not in use";

    Save("Data/Mix.frag", mix);
    Look restored = WaitFor([&](const Look& look) { return !Contains(look.title, "error") && look.picture.rgb == first.picture.rgb; },
                            "the picture of the restored shader");

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, "preview: Data/Mix.frag: Shader compile failed:\n0:2(")) << result.err;
    EXPECT_TRUE(Contains(result.err, "error")) << result.err;
    // The two good edits, and not the broken one.
    EXPECT_EQ(Count(result.out, "preview: Data/Mix.frag reloaded and in use\n"), 2u) << result.out;
}

// Beats are 8 rows and bars 32; a move lands on the grid from any row.
TEST_F(PreviewTest, KeysMoveOnTheBeatGrid) {
    Start({"--paused", "--at", "1"});  // row 18.67
    WaitForTitle("1.000 s  row 18  0:2:2  paused");
    Press("Right");
    WaitForTitle("row 24  0:3:0  paused");
    Press("Up");
    WaitForTitle("row 32  1:0:0  paused");
    Press("Up");
    WaitForTitle("row 64  2:0:0  paused");
    Press("Left");
    WaitForTitle("row 56  1:3:0  paused");
    Press("Down");
    WaitForTitle("row 32  1:0:0  paused");
    Press("Home");
    WaitForTitle("0.000 s  row 0  0:0:0  paused");
    Press("space");
    Look playing = WaitFor([](const Look& look) { return !Contains(look.title, "paused") && !Contains(look.title, "0.000 s"); },
                           "the music to play");
    Quit();
}

// Playing past the end holds the last frame, paused, until the window is closed.
TEST_F(PreviewTest, HoldsTheLastFrameAtTheEndUntilClosed) {
    Start({"--at", "32.5"});
    Look end = WaitForTitle("32.999 s  row 615  19:0:7  paused");
    ASSERT_EQ(OnDisplay({EXECUTABLE_DIR "/close-request", end.title, std::to_string(preview->ProcessId())}).status, 0);
    ProgramResult result = preview->Wait();
    preview.reset();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// At 2 s the title card, Drennik1.png, covers the scene.
TEST_F(PreviewTest, ShowsAChangedPictureAndKeepsTheOldOneForABrokenFile) {
    Start({"--paused", "--at", "2"});
    Look first = WaitForTitle("2.000 s");

    Save("Data/Drennik1.png", "not a picture");
    Look kept = WaitForTitle("error in Drennik1.png");
    EXPECT_EQ(kept.picture.rgb, first.picture.rgb);

    Picture green;
    green.width = green.height = 64;
    green.rgb.assign(64 * 64 * 3, 0);
    for (size_t i = 1; i < green.rgb.size(); i += 3) green.rgb[i] = 255;
    ASSERT_TRUE(green.Save(folder.Path() + "Data/green.png"));
    std::filesystem::rename(folder.Path() + "Data/green.png", folder.Path() + "Data/Drennik1.png");
    WaitFor([&](const Look& look) { return !Contains(look.title, "error") && MeanDifference(look.picture, first.picture) > 20.0; },
            "the new picture");

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, "preview: Data/Drennik1.png: Could not load texture \"Data/Drennik1.png\"\n")) << result.err;
    EXPECT_EQ(Count(result.out, "preview: Data/Drennik1.png reloaded and in use\n"), 1u) << result.out;
}

// The composite's "Intensity" declared as an int, which the bloom sets as a
// float: the frame's OpenGL error, fatal in demo, is
// reported once and the preview goes on until the shader is mended.
TEST_F(PreviewTest, AFrameThatFailsIsReportedAndThePreviewGoesOn) {
    std::string mix = TempFolder::Read(SOURCE_DIR "/Data/Mix.frag");
    Start({"--paused", "--at", "2"});
    WaitForTitle("2.000 s");

    Save("Data/Mix.frag", "#version 130\nuniform int Intensity;\nvoid main() { gl_FragColor = vec4(float(Intensity)); }\n");
    WaitForTitle("frame error");
    Save("Data/Mix.frag", mix);
    WaitFor([](const Look& look) { return Contains(look.title, "paused") && !Contains(look.title, "error"); }, "a mended frame");

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, "preview: a frame failed:\nGL error has occurred: invalid operation\n\nFile: Demo\nLine: 45\n"))
        << result.err;
    EXPECT_EQ(result.err.find("a frame failed"), result.err.rfind("a frame failed")) << "reported more than once";
}

// A new track drives the uniform of its name without spaces at once, no code
// changed; the preview then lists what nothing connects, and B outlines the
// sculpture's bounds over the picture, and B again takes the outline away.
TEST_F(PreviewTest, ANewTrackDrivesAUniformWhatNothingConnectsIsListedAndBOutlinesTheBounds) {
    Start({"--paused", "--at", "12.5"});
    WaitForTitle("12.500 s");

    // The shader first, so that the sheet is never compiled without it.
    Save("Data/Mix.frag", "#version 130\nuniform float GlowPulse;\nuniform float Stray;\nin float never;\n"
                          "void main() { gl_FragColor = vec4(GlowPulse, Stray, 0.0 * never, 1.0); }\n");
    Save(sheet, TempFolder::Read(folder.Path() + sheet) + "\ntrack Glow Pulse\n0 1 step\n");
    WaitFor([](const Look& look) { return AllOf(look.picture, 255, 0, 0); }, "the picture in the track's red");

    auto outlined = [](const Look& look) {
        size_t yellow = 0;
        for (size_t i = 0; i + 2 < look.picture.rgb.size(); i += 3) yellow += look.picture.rgb[i + 1] > 150;
        return yellow > 200;
    };
    Press("b");
    WaitFor(outlined, "the bounds outlined in yellow");
    Press("b");
    WaitFor([](const Look& look) { return AllOf(look.picture, 255, 0, 0); }, "the outline gone");

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.out, "preview: uniform float Stray of Data/Blit.vert and Data/Mix.frag is set by "
                                     "neither the code nor a track\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "preview: input never of Data/Mix.frag is never written by Data/Blit.vert: it "
                                     "reads undefined values\n")) << result.out;
    // The production's own uniforms are all set; GlowPulse only until its track came.
    for (size_t at = result.out.find("set by neither"); at != std::string::npos; at = result.out.find("set by neither", at + 1)) {
        const std::string line = result.out.substr(result.out.rfind('\n', at) + 1, at - result.out.rfind('\n', at) - 1);
        EXPECT_TRUE(Contains(line, " Stray ") || Contains(line, " GlowPulse ")) << line;
    }
    EXPECT_FALSE(Contains(result.out, "read by nothing")) << result.out;
    EXPECT_FALSE(Contains(result.err, "nothing reads track")) << result.err;
}

namespace {

// The preview in a copy of the example production's folder, whose sheet is
// production.sheet at its top.
class ExamplePreviewTest : public PreviewTest {
protected:
    void SetUp() override {
        ASSERT_NE(display.Name(), "") << "no virtual X server could be started";
        std::filesystem::copy(SOURCE_DIR "/examples/hi-dad/Data", folder.Path() + "Data");
        std::filesystem::copy_file(SOURCE_DIR "/examples/hi-dad/production.sheet", folder.Path() + "production.sheet");
    }
};

}  // namespace

// A scene's shader is reloaded as the production's own are: an edit shows
// at once, what nothing connects in it is listed, a broken one keeps the
// last good program. Settings changed while it runs are used from its next
// start, and the title says so meanwhile.
TEST_F(ExamplePreviewTest, AScenesShaderFollowsEditsAndKeepsTheLastGoodOne) {
    Start({"--paused", "--at", "5.375"});
    WaitForTitle("5.375 s  row 86  2:2:6  paused");

    Save("Data/Tunnel.frag", "#version 130\nuniform float Stray;\nuniform sampler2D Emblm;\nin float never;\n"
                             "void main() { gl_FragColor = vec4(Stray + texture(Emblm, vec2(0.5)).r, 0.0, 1.0, 1.0 + 0.0 * never); }\n");
    WaitFor([](const Look& look) { return AllOf(look.picture, 0, 0, 255); }, "the scene in its new colour");
    Save("Data/Tunnel.frag", "#version 130\nvoid main() { gl_FragColor = vec4(1.0) }\n");
    Look kept = WaitForTitle("error in Tunnel.frag");
    EXPECT_TRUE(AllOf(kept.picture, 0, 0, 255)) << "the last good program is not in use";

    Edit("production.sheet", "title \"hi dad\"", "title \"hi dad, again\"");
    WaitForTitle("settings changed");

    ProgramResult result = Quit();
    EXPECT_TRUE(Contains(result.err, "preview: Data/Tunnel.frag: Shader compile failed:\n")) << result.err;
    EXPECT_TRUE(Contains(result.err, "preview: the settings of production.sheet changed; they take effect when the "
                                     "preview starts again\n")) << result.err;
    EXPECT_EQ(Count(result.out, "preview: Data/Tunnel.frag reloaded and in use\n"), 1u) << result.out;
    EXPECT_TRUE(Contains(result.out, "preview: uniform float Stray of Data/Tunnel.frag is set by neither the code nor a "
                                     "track\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "preview: uniform sampler2D Emblm of Data/Tunnel.frag is set by neither the code "
                                     "nor a track\n")) << result.out;
    EXPECT_TRUE(Contains(result.out, "preview: input never of Data/Tunnel.frag is never written by a vertex stage (a "
                                     "scene has none): it reads undefined values\n")) << result.out;
}

// What the code gives a scene is known from its load: the tunnel, not drawn
// at 1:1:6, has its picture, its skybox and the built-in uniforms all set.
TEST_F(ExamplePreviewTest, AScenesUniformsFromTheCodeAreNoLooseEndsBeforeItIsDrawn) {
    Start({"--paused", "--at", "2.875"});
    WaitForTitle("2.875 s  row 46  1:1:6  paused");
    ProgramResult result = Quit();
    EXPECT_FALSE(Contains(result.out, "set by neither")) << result.out;
    EXPECT_EQ(result.err, "");
}
