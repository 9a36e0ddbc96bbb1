// preview: the production in a window with its music, for authoring: pause,
// moves on the beat grid, and live reload of the track sheet, the shaders
// and the pictures.

#include <oru/Exception.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FileWatch.h"
#include "LooseEnds.h"
#include "PreviewOptions.h"
#include "ProductionParts.h"
#include "PreviewWindow.h"
#include "Reloader.h"
#include "ScenePieces.h"
#include "Sobrel.h"
#include "ToolMain.h"
#include "SyncState.h"
#include "TrackFolder.h"
#include "TrackSheet.h"
#include "Transport.h"
#include "Win32.h"
#include "WindowedDemo.h"

namespace {

const DWORD lookInterval = 250;  // milliseconds between looks at the files
const DWORD failedFrameRest = 15;  // milliseconds; a failed frame draws nothing to wait for

void Press(Transport& transport, int key) {
    switch (key) {
        case VK_SPACE: return transport.TogglePause();
        case VK_RIGHT: return transport.Step(rowsPerBeat);
        case VK_LEFT: return transport.Step(-rowsPerBeat);
        case VK_UP: return transport.Step(rowsPerBar);
        case VK_DOWN: return transport.Step(-rowsPerBar);
        case VK_HOME: return transport.Home();
        default: return;
    }
}

// The rectangle of the scene target in which the sculpture is marched at
// this moment, outlined over the window's picture, which the target fills.
void DrawSculptureBounds() {
    const Sobrel& scene = Sobrel::Instance();
    const PixelRect bounds =
        SculptureBounds(Sobrel::BuildCamera(), MarchBound(scene.Sculpture(), Sync::GetValue("Slashes")));
    auto x = [](int pixel) { return 2.0f * pixel / Frame().sceneWidth - 1.0f; };
    auto y = [](int pixel) { return 2.0f * pixel / Frame().sceneHeight - 1.0f; };
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
    glColor3f(1.0f, 0.9f, 0.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x(bounds.x0), y(bounds.y0));
    glVertex2f(x(bounds.x1), y(bounds.y0));
    glVertex2f(x(bounds.x1), y(bounds.y1));
    glVertex2f(x(bounds.x0), y(bounds.y1));
    glEnd();
    glColor3f(1.0f, 1.0f, 1.0f);
}

// "preview  16.500 s  row 308  9:2:4  paused  sheet error"
std::string Title(const Transport& transport, const std::string& problems) {
    int64_t ms = transport.TimeMs();
    int32_t row = static_cast<int32_t>(std::floor(transport.Row()));
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%03lld s", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    std::string title = std::string("preview  ") + time + "  row " + std::to_string(row) + "  " + GridPlace(row);
    if (transport.Paused()) title += "  paused";
    if (!problems.empty()) title += "  " + problems;
    return title;
}

// Renders the frame at the music's time. At the end of the timeline the
// production renders nothing; the last frame is then held and rendered.
// Returns the report of a frame that failed (an OpenGL error left by an
// edited shader, a "Part" without an effect), or "".
std::string RenderFrame(Demo& demo, Transport& transport) {
    try {
        if (!demo.Frame()) {
            transport.HoldAtEnd();
            demo.Frame();
        }
        return "";
    } catch (const Oru::Exception& error) {
        return Oru::FatalReportText(error).GetData();
    }
}

// The preview between its start and its end: one pass a frame takes the
// keys, looks at the files now and then, shows the frame and its title.
class Session {
public:
    explicit Session(const PreviewOptions& options)
        : reloader(ProductionSheetPath()),
          settings(CompiledSettings()),
          demo(WindowedDemo::Start(settings)),
          transport(demo->audio, settings.RowRate(), WindowedDemo::EndMs(settings)),
          watch(WatchedFiles()),
          lastLook(timeGetTime()) {
        transport.Start(options.atMs, options.paused);
    }

    // Runs until Escape or a close request.
    void Run() {
        while (window.IsOpen() && !QuitRequested() && TakeKeys()) {
            if (timeGetTime() - lastLook >= lookInterval) {
                lastLook = timeGetTime();
                std::vector<std::string> changed = watch.Changed();
                reloader.Reload(changed);
                looseEndsDue = looseEndsDue || !changed.empty();
            }
            ShowFrame();
            if (looseEndsDue && frameFailure.empty()) TellLooseEnds();
            // Set once the frame is shown, so the title never runs ahead of the picture.
            ShowTitle();
        }
    }

private:
    // The settings and tracks in use are the sheet's from the first frame
    // on, even when it was edited while no preview ran.
    ProductionSettings CompiledSettings() {
        reloader.ReloadSheet();
        return ReadProductionSettings();
    }

    // The sheet and the files of the production's resources, which the
    // reloader makes again when they change.
    std::vector<std::string> WatchedFiles() {
        reloader.Watch(ProductionResources(*demo));
        return reloader.Files();
    }

    // False for Escape.
    bool TakeKeys() {
        for (int key : window.TakeKeys()) {
            if (key == VK_ESCAPE) return false;
            if (key == 'R') {
                watch.Changed();  // everything is read now
                reloader.Reload(reloader.Files());
                looseEndsDue = true;
            }
            if (key == 'B') showBounds = !showBounds && demo->HasSculpture();
            Press(transport, key);
        }
        return true;
    }

    // A failed frame is reported once, not at every frame that fails alike.
    void ShowFrame() {
        std::string failure = RenderFrame(*demo, transport);
        if (!failure.empty() && failure != frameFailure) std::fprintf(stderr, "preview: a frame failed:\n%s\n", failure.c_str());
        frameFailure = failure;
        if (!failure.empty()) Sleep(failedFrameRest);
        if (showBounds && failure.empty()) DrawSculptureBounds();
        window.Update();
    }

    // Told once a frame has been drawn, so that the code has set its uniforms.
    void TellLooseEnds() {
        looseEndsDue = false;
        for (const std::string& line : LooseEnds(ProductionPrograms(*demo))) std::printf("preview: %s\n", line.c_str());
        std::fflush(stdout);
    }

    void ShowTitle() {
        std::string problems = reloader.Problems();
        if (!frameFailure.empty()) problems += problems.empty() ? "frame error" : ", frame error";
        std::string title = Title(transport, problems);
        if (title != shownTitle) window.SetTitle(title.c_str());
        shownTitle = title;
    }

    Reloader reloader;     // first: it compiles the sheet, which gives the settings
    ProductionSettings settings;
    PreviewWindow window;  // before the demo, which needs its context
    std::unique_ptr<Demo> demo;
    Transport transport;
    FileWatch watch;
    DWORD lastLook;
    std::string frameFailure;
    std::string shownTitle;
    bool looseEndsDue = true;  // at start and after each reload
    bool showBounds = false;
};

int Preview(const PreviewOptions& options) {
    Session(options).Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parse = [&] {
        return ParsePreviewArguments(argc, argv, [] { return WindowedDemo::EndMs(ReadProductionSettings()); });
    };
    return ToolMain<PreviewOptions>("preview", previewUsage, parse, Preview);
}
