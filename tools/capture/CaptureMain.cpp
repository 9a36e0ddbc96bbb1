// capture: renders the production at exact times to PNG frames or a video.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CaptureOptions.h"
#include "CaptureProgress.h"
#include "FrameRenderer.h"
#include "LoadedFiles.h"
#include "PngOutput.h"
#include "ShaderSources.h"
#include "SheetCheck.h"
#include "ToolMain.h"
#include "VideoEncoder.h"
#include "WindowedDemo.h"

namespace {

using Clock = std::chrono::steady_clock;

// Carries out one parsed request and returns the exit status. The settings, file list and shader
// source modes return early, before an output is opened or a frame is rendered.
int Capture(const CaptureOptions& options) {
    // The music is only ever held still here, never heard: no sound device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    CheckTracksMatchSheet();
    const ProductionSettings settings = ReadProductionSettings();
    // Needs only the settings, so it is answered without constructing a renderer.
    if (options.output == CaptureOptions::Output::Settings) {
        std::fputs(SettingsText(Completed(settings)).c_str(), stdout);
        return 0;
    }
    if (options.output == CaptureOptions::Output::FileList) {
        // The list is taken from the production that the renderer holds, so the renderer has to be
        // constructed even though no frame is drawn.
        FrameRenderer loaded(settings, options);
        for (const std::string& file : LoadedFiles(loaded.Production())) std::printf("%s\n", file.c_str());
        return 0;
    }
    if (options.output == CaptureOptions::Output::ShaderSources) {
        FrameRenderer loaded(settings, options);
        WriteShaderSources(loaded.Production(), options.path);
        return 0;
    }

    int64_t frameCount = options.FrameCount();
    std::unique_ptr<PngFolder> folder;
    std::unique_ptr<VideoEncoder> video;
    // The output first: a missing ffmpeg or folder shows before the slow start-up.
    if (options.output == CaptureOptions::Output::PngFolder) folder = std::make_unique<PngFolder>(options.path);
    if (options.output == CaptureOptions::Output::Video)
        video = std::make_unique<VideoEncoder>(options.path, settings.Music(), options.width, options.height,
                                               options.fps, options.fromMs, frameCount);

    FrameRenderer renderer(settings, options);
    // Read after the renderer is constructed, so the figure covers everything since the process
    // began, including opening the output.
    double startupSeconds = SecondsSinceProcessStart();

    CaptureProgress progress(frameCount);
    std::vector<unsigned char> pixels;
    for (int64_t frame = 0; frame < frameCount; ++frame) {
        // Only Render is timed; encoding or writing the picture comes after FrameDone and is not
        // counted.
        Clock::time_point begin = Clock::now();
        // The time comes from the frame's index, not from the clock, so slow rendering cannot
        // shift what a frame shows.
        renderer.Render(options.FrameTimeMs(frame), pixels);
        progress.FrameDone(std::chrono::duration<double>(Clock::now() - begin).count());

        // With neither a video nor a folder open, the picture goes to options.path itself.
        if (video)
            video->Add(pixels);
        else
            WritePng(folder ? folder->FramePath(frame) : options.path, renderer.width, renderer.height, pixels);
    }
    // Must follow the last Add. It also comes before the summary, so an exception here leaves no
    // summary printed.
    if (video) video->Finish();
    progress.PrintSummary(stdout, renderer.RendererName(), startupSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Parsing is handed to ToolMain as a callable instead of being done here, and the end time
    // likewise to the parser, so the settings are read for it only if the parser asks.
    const auto parse = [&] {
        return ParseCaptureArguments(argc, argv, [] { return WindowedDemo::EndMs(ReadProductionSettings()); });
    };
    return ToolMain<CaptureOptions>("capture", captureUsage, parse, Capture);
}
