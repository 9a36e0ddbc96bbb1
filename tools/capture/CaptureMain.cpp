// capture: renders the production at exact times to PNG frames or a video.

#include <oru/Exception.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "CaptureError.h"
#include "CaptureOptions.h"
#include "CaptureProgress.h"
#include "FrameRenderer.h"
#include "PngOutput.h"
#include "VideoEncoder.h"
#include "Win32.h"

namespace {

using Clock = std::chrono::steady_clock;

int Capture(const CaptureOptions& options) {
    int64_t frameCount = options.FrameCount();
    std::unique_ptr<PngFolder> folder;
    std::unique_ptr<VideoEncoder> video;
    // The output first: a missing ffmpeg or folder shows before the slow start-up.
    if (options.output == CaptureOptions::Output::PngFolder) folder = std::make_unique<PngFolder>(options.path);
    if (options.output == CaptureOptions::Output::Video)
        video = std::make_unique<VideoEncoder>(options.path, FrameRenderer::width, FrameRenderer::height, options.fps,
                                               options.fromMs, frameCount);

    FrameRenderer renderer;
    double startupSeconds = SecondsSinceProcessStart();

    CaptureProgress progress(frameCount);
    std::vector<unsigned char> pixels;
    for (int64_t frame = 0; frame < frameCount; ++frame) {
        Clock::time_point begin = Clock::now();
        renderer.Render(options.FrameTimeMs(frame), pixels);
        progress.FrameDone(std::chrono::duration<double>(Clock::now() - begin).count());

        if (video)
            video->Add(pixels);
        else
            WritePng(folder ? folder->FramePath(frame) : options.path, FrameRenderer::width, FrameRenderer::height,
                     pixels);
    }
    if (video) video->Finish();
    progress.PrintSummary(stdout, renderer.RendererName(), startupSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParsedArguments arguments = ParseCaptureArguments(argc, argv);
    if (arguments.outcome == ParsedArguments::Outcome::Help) {
        std::fputs(captureUsage, stdout);
        return 0;
    }
    if (arguments.outcome == ParsedArguments::Outcome::Error) {
        std::fprintf(stderr, "capture: %s\n\n%s", arguments.error.c_str(), captureUsage);
        return 2;
    }

    // The music is only ever held still here, never heard: no sound device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        return Capture(arguments.options);
    } catch (const Oru::Exception& error) {
        Oru::String report = Oru::FatalReportText(error);
        MessageBoxA(nullptr, report.GetData(), "Fatal Error", MB_ICONERROR);
    } catch (const std::runtime_error& error) {  // CaptureError, and WindowedDemo's for the window and music
        std::fprintf(stderr, "capture: %s\n", error.what());
    }
    return 1;
}
