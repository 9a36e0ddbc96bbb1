#include "CaptureOptions.h"

#include <cerrno>
#include <cstdlib>
#include <map>

#include "TimeArgument.h"
#include "WindowedDemo.h"

const char* const captureUsage = R"(usage: capture --at SECONDS --png FILE
       capture --fps N [--from SECONDS] [--to SECONDS] --png-dir DIR
       capture --fps N [--from SECONDS] [--to SECONDS] --video FILE.mp4
       capture --list-files
       capture --shader-sources DIR
       capture --settings

Renders the production offline at exact times, with the same engine and
effects as demo. Run it from the production's folder, the one that holds
Data/. When that folder also holds the production's sheet (production.sheet,
or content/tracks/production.sheet), nothing is rendered while the settings
and track files in Data/ differ from what the sheet makes.

  --at SECONDS      one frame at this time
  --png FILE        write that frame as a PNG picture
  --fps N           frames at from + i / N seconds, N from 1 to 1000
  --from SECONDS    the first frame's time (default 0)
  --to SECONDS      frames before this time (default: the production's end)
  --png-dir DIR     write the frames as DIR/000000.png, DIR/000001.png, ...
                    (DIR is made if it does not exist)
  --video FILE.mp4  write an H.264 video with the music as AAC from the same
                    start time; needs ffmpeg
  --list-files      print the files of Data/ that the production loads, one
                    a line (its settings, shaders, pictures, music and the
                    track files that its code or a uniform reads), and
                    render nothing
  --settings        print the production's settings in effect, each one
                    left out of its sheet with its default, and render
                    nothing
  --shader-sources DIR
                    write each program's stages as the production compiles
                    them (the engine's sizes and shared constants in front)
                    as DIR/N.vert and DIR/N.frag, print what each is made
                    from, and render nothing; for a shader checker
  --help            print this help

Times count whole milliseconds, as the production's clock does: a time is
rounded to the nearest millisecond, and frame i is rendered at
from + floor(i * 1000 / N) ms. Without a display, run it under
  xvfb-run -a -s "-screen 0 1280x720x24" capture ...
Exit status: 0 done, 1 failure (the production's fatal report, or the
output could not be written), 2 bad arguments.
)";

namespace {

const int maxFps = 1000;  // more would put two frames on one millisecond

const char* const valueOptions[] = {"--at", "--png", "--fps", "--from", "--to", "--png-dir", "--video"};

CaptureArguments Error(const std::string& message) {
    CaptureArguments result;
    result.error = message;
    return result;
}

bool IsValueOption(const std::string& name) {
    for (const char* option : valueOptions)
        if (name == option) return true;
    return false;
}

bool ParseFps(const std::string& text, int* fps) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < 1 || value > maxFps) return false;
    *fps = static_cast<int>(value);
    return true;
}

// A time where a frame can be: from the start up to just before the end.
std::string CheckFrameTime(const std::string& option, const std::string& text, int64_t endMs, int64_t* ms) {
    if (!ParseSeconds(text, ms)) return option + ": '" + text + "' is not a time in seconds";
    if (*ms < 0 || *ms >= endMs)
        return option + ": " + text + " s is outside the timeline (0 to " + WindowedDemo::SecondsText(endMs) + " s)";
    return "";
}

// A request that takes no other argument.
CaptureArguments Only(CaptureOptions::Output output, const std::string& path = "") {
    CaptureArguments only;
    only.options.output = output;
    only.options.path = path;
    only.outcome = CaptureArguments::Outcome::Run;
    return only;
}

}  // namespace

int64_t CaptureOptions::FrameCount() const {
    if (fps == 0) return 1;
    // The frames i with i * 1000 / fps < to - from, counted exactly.
    return ((toMs - fromMs) * fps + 999) / 1000;
}

int64_t CaptureOptions::FrameTimeMs(int64_t frame) const {
    if (fps == 0) return fromMs;
    return fromMs + frame * 1000 / fps;
}

CaptureArguments ParseCaptureArguments(int argc, char** argv, const std::function<int64_t()>& timelineEndMs) {
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            CaptureArguments help;
            help.outcome = CaptureArguments::Outcome::Help;
            return help;
        }
        if (name == "--list-files" || name == "--settings") {
            if (argc != 2) return Error(name + " takes no other argument");
            return Only(name == "--settings" ? CaptureOptions::Output::Settings : CaptureOptions::Output::FileList);
        }
        if (name == "--shader-sources") {
            if (argc != 3 || std::string(argv[2]).empty())
                return Error("--shader-sources takes a folder and no other argument");
            return Only(CaptureOptions::Output::ShaderSources, argv[2]);
        }
        if (!IsValueOption(name)) return Error("unknown argument '" + name + "'");
        if (values.count(name)) return Error(name + " is given twice");
        if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return Error(name + " needs a value");
        values[name] = argv[++i];
    }
    if (values.empty()) return Error("nothing to do");

    CaptureArguments result;
    CaptureOptions& options = result.options;
    const int64_t endMs = timelineEndMs();
    int outputs = static_cast<int>(values.count("--png") + values.count("--png-dir") + values.count("--video"));
    if (outputs != 1) return Error("give one of --png, --png-dir and --video");

    if (values.count("--png")) {
        if (!values.count("--at")) return Error("--png needs --at");
        if (values.count("--fps") || values.count("--from") || values.count("--to"))
            return Error("--png writes the one frame of --at; --fps, --from and --to are for --png-dir and --video");
        std::string error = CheckFrameTime("--at", values["--at"], endMs, &options.fromMs);
        if (!error.empty()) return Error(error);
        options.output = CaptureOptions::Output::Png;
        options.path = values["--png"];
    } else {
        if (values.count("--at")) return Error("--at is for --png; --png-dir and --video take --fps");
        if (!values.count("--fps")) return Error("--png-dir and --video need --fps");
        if (!ParseFps(values["--fps"], &options.fps))
            return Error("--fps: '" + values["--fps"] + "' is not a whole number from 1 to 1000");
        if (values.count("--from")) {
            std::string error = CheckFrameTime("--from", values["--from"], endMs, &options.fromMs);
            if (!error.empty()) return Error(error);
        }
        options.toMs = endMs;
        if (values.count("--to")) {
            const std::string& text = values["--to"];
            if (!ParseSeconds(text, &options.toMs)) return Error("--to: '" + text + "' is not a time in seconds");
            if (options.toMs > endMs)
                return Error("--to: " + text + " s is past the end of the timeline (" + WindowedDemo::SecondsText(endMs) + " s)");
        }
        if (options.toMs <= options.fromMs) return Error("--to must come after --from");
        bool video = values.count("--video") != 0;
        options.output = video ? CaptureOptions::Output::Video : CaptureOptions::Output::PngFolder;
        options.path = video ? values["--video"] : values["--png-dir"];
    }
    result.outcome = CaptureArguments::Outcome::Run;
    return result;
}
