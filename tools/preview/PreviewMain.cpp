// preview: the production in a window with its music, for authoring: pause,
// moves on the beat grid, and live reload of the track sheet, the shaders
// and the pictures.

#include <oru/Exception.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Bloom.h"
#include "FileWatch.h"
#include "PreviewOptions.h"
#include "PreviewWindow.h"
#include "Reloader.h"
#include "Sobrel.h"
#include "ToolMain.h"
#include "SyncState.h"
#include "TrackFolder.h"
#include "TrackSheet.h"
#include "Transport.h"
#include "VeskProc.h"
#include "Win32.h"
#include "WindowedDemo.h"

namespace {

const int64_t endMs = 33000;
const DWORD lookInterval = 250;  // milliseconds between looks at the files
const DWORD failedFrameRest = 15;  // milliseconds; a failed frame draws nothing to wait for

// Every resource of the effects made from files, in the order they load.
std::vector<Resource> ProductionResources() {
    std::vector<Resource> resources;
    for (const std::vector<Resource>& effect :
         {VeskProc::Instance().Resources(), Bloom::Instance().Resources(), Sobrel::Instance().Resources()})
        resources.insert(resources.end(), effect.begin(), effect.end());
    return resources;
}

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
        : demo(WindowedDemo::Start()),
          transport(demo->audio, Sync::Instance().rowRate, endMs),
          reloader(productionSheetPath, ProductionResources()),
          watch(reloader.Files()),
          lastLook(timeGetTime()) {
        // The tracks in use are the sheet's from the first frame on, even when
        // it was edited while no preview ran.
        reloader.ReloadSheet();
        transport.Start(options.atMs, options.paused);
    }

    // Runs until Escape or a close request.
    void Run() {
        while (window.IsOpen() && !QuitRequested() && TakeKeys()) {
            if (timeGetTime() - lastLook >= lookInterval) {
                lastLook = timeGetTime();
                reloader.Reload(watch.Changed());
            }
            ShowFrame();
            // Set once the frame is shown, so the title never runs ahead of the picture.
            ShowTitle();
        }
    }

private:
    // False for Escape.
    bool TakeKeys() {
        for (int key : window.TakeKeys()) {
            if (key == VK_ESCAPE) return false;
            if (key == 'R') {
                watch.Changed();  // everything is read now
                reloader.Reload(reloader.Files());
            }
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
        window.Update();
    }

    void ShowTitle() {
        std::string problems = reloader.Problems();
        if (!frameFailure.empty()) problems += problems.empty() ? "frame error" : ", frame error";
        std::string title = Title(transport, problems);
        if (title != shownTitle) window.SetTitle(title.c_str());
        shownTitle = title;
    }

    PreviewWindow window;  // first: the demo needs its context
    std::unique_ptr<Demo> demo;
    Transport transport;
    Reloader reloader;
    FileWatch watch;
    DWORD lastLook;
    std::string frameFailure;
    std::string shownTitle;
};

int Preview(const PreviewOptions& options) {
    Session(options).Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ToolMain("preview", previewUsage, ParsePreviewArguments(argc, argv), Preview);
}
