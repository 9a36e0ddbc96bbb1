/*
 * Turns the command line into a CaptureOptions, or into an error or a request for help, and works
 * out which frames those options stand for. ParseCaptureArguments collects the option and value
 * pairs in a map first and checks them against each other afterwards, so their order on the
 * command line does not matter. The small parsers above it each check one kind of value, and the
 * first fault found ends the parsing with its message. FrameCount and FrameTimeMs use whole-number
 * arithmetic throughout, so the number of frames and their times agree exactly.
 */
#include "CaptureOptions.h"

#include <cerrno>
#include <cstdlib>
#include <map>

#include "TimeArgument.h"
#include "WindowedDemo.h"

const char* const captureUsage = R"(usage: capture --at SECONDS --png FILE [--size WxH] [--samples N]
       capture --fps N [--from SECONDS] [--to SECONDS] --png-dir DIR [--size WxH] [--samples N]
       capture --fps N [--from SECONDS] [--to SECONDS] --video FILE.mp4 [--size WxH] [--samples N]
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
  --size WxH        frames of this size instead of 1280x720: any 16:9 size
                    with an even height, up to 16384x9216, such as 1920x1080
                    or 3840x2160, the sizes video sites show. Every stage is
                    drawn in proportion: the same picture, finer
  --samples N       draw each frame at sqrt(N) times its width and height and
                    average each square of N pixels into one, for clean
                    edges: N is 1 (the default), 4, 9 or 16, and a frame
                    takes about N times as long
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
A video for a video site, at 2160p and 60 frames a second (docs/video.md):
  capture --fps 60 --size 3840x2160 --samples 4 --video show.mp4
Exit status: 0 done, 1 failure (the production's fatal report, or the
output could not be written), 2 bad arguments.
)";

namespace {

const int maxFps = 1000;  // more would put two frames on one millisecond
const int maxWidth = 16384;  // the largest texture a driver may offer; the driver's own limit is checked too

// Each of these takes the argument after it as its value. The options that stand alone are matched
// before this list is searched.
const char* const valueOptions[] = {"--at",      "--png",   "--fps",  "--from",   "--to",
                                    "--png-dir", "--video", "--size", "--samples"};

// Sets the error only; outcome keeps the default that ParsedArguments gives it.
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

// A whole number from 1 to most.
bool ParseCount(const std::string& text, int most, int* count) {
    // end is left at the first character that strtol did not use, so "60fps" is refused instead of
    // being read as 60. The count is written only on success, so a default already in it survives
    // a bad value.
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < 1 || value > most) return false;
    *count = static_cast<int>(value);
    return true;
}

// "WIDTHxHEIGHT": a 16:9 size whose height is even, as the video's colour,
// kept for squares of 2 x 2 pixels, needs.
std::string CheckSize(const std::string& text, int* width, int* height) {
    // Splits at the first x: in "1920x1080x2" the height's part is "1080x2", which ParseCount
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos || !ParseCount(text.substr(0, x), maxWidth, width) ||
        !ParseCount(text.substr(x + 1), maxWidth, height))
        return "--size: '" + text + "' is not a size WIDTHxHEIGHT up to 16384x9216, such as 1920x1080";
    // Multiplying across avoids fractions: 1920 * 9 and 1080 * 16 are both 17280, while 1366x768
    // gives 12294 and 12288 and is refused. The ratio also holds the height to 9216, although
    // ParseCount lets it go up to maxWidth. 16x9 has the right ratio but an odd height, so it is
    // refused too.
    if (*width * 9 != *height * 16 || *height % 2 != 0)
        return "--size: " + text + " is not 16:9 with an even height, as 1920x1080 and 3840x2160 are";
    return "";
}

// 1, 4, 9 or 16: a square, so that each pixel averages a square of them.
bool ParseSamples(const std::string& text, int* samples) {
    // Compares the text with "1", "4", "9" and "16" themselves, so other spellings such as "04" do
    // not pass.
    for (int factor = 1; factor <= 4; ++factor)
        if (text == std::to_string(factor * factor)) {
            *samples = factor * factor;
            return true;
        }
    return false;
}

// A time where a frame can be: from the start up to just before the end.
std::string CheckFrameTime(const std::string& option, const std::string& text, int64_t endMs, int64_t* ms) {
    if (!ParseSeconds(text, ms)) return option + ": '" + text + "' is not a time in seconds";
    // The end itself is excluded: with endMs at 60000, 59999 is the last time that passes.
    if (*ms < 0 || *ms >= endMs)
        return option + ": " + text + " s is outside the timeline (0 to " + WindowedDemo::SecondsText(endMs) + " s)";
    return "";
}

// A request that takes no other argument.
CaptureArguments Only(CaptureOptions::Output output, const std::string& path = "") {
    // The frame fields keep their defaults, since these requests render nothing.
    CaptureArguments only;
    only.options.output = output;
    only.options.path = path;
    only.outcome = CaptureArguments::Outcome::Run;
    return only;
}

}  // namespace

// Adding 999 before dividing rounds up, so a frame that starts before the end is counted even when
// the end cuts it short. For example, 100 ms at 24 frames a second gives (2400 + 999) / 1000 = 3
// frames, at 0, 41 and 83 ms; the next would fall at 125 ms.
int64_t CaptureOptions::FrameCount() const {
    if (fps == 0) return 1;
    // The frames i with i * 1000 / fps < to - from, counted exactly.
    return ((toMs - fromMs) * fps + 999) / 1000;
}

// Multiplies before dividing, so that rounding does not add up from frame to frame: at 60 frames a
// second frame 3 is at 3000 / 60 = 50 ms, where three steps of 16 ms would reach only 48.
int64_t CaptureOptions::FrameTimeMs(int64_t frame) const {
    if (fps == 0) return fromMs;
    return fromMs + frame * 1000 / fps;
}

// Counts up in whole numbers, which needs no rounding of a square root: for 9 samples it passes 1
// and 2 and stops at 3.
int CaptureOptions::SampleFactor() const {
    int factor = 1;
    while (factor * factor < samples) ++factor;
    return factor;
}

// Works in two passes: the loop checks the form of each argument and fills values, then the rest
// checks which options go together and converts them. A fault returns at once, so a half-filled
// result is never handed out as one to run.
CaptureArguments ParseCaptureArguments(int argc, char** argv, const std::function<int64_t()>& timelineEndMs) {
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // Help ends the parsing here, but a fault in an argument before it is reported first.
        // Straight after an option that takes a value, "--help" is taken as that value.
        if (name == "--help" || name == "-h") {
            CaptureArguments help;
            help.outcome = CaptureArguments::Outcome::Help;
            return help;
        }
        if (name == "--list-files" || name == "--settings") {
            // argc counts the program's name, so 2 means that this option stands alone.
            if (argc != 2) return Error(name + " takes no other argument");
            return Only(name == "--settings" ? CaptureOptions::Output::Settings : CaptureOptions::Output::FileList);
        }
        if (name == "--shader-sources") {
            // With argc at 3 the option can only be argv[1], which makes argv[2] its folder: an
            // argument before it would have returned already or taken it as a value.
            if (argc != 3 || std::string(argv[2]).empty())
                return Error("--shader-sources takes a folder and no other argument");
            return Only(CaptureOptions::Output::ShaderSources, argv[2]);
        }
        if (!IsValueOption(name)) return Error("unknown argument '" + name + "'");
        // A repeated option is refused, so neither of its two values silently wins.
        if (values.count(name)) return Error(name + " is given twice");
        // Empty values stop here, so the checks below can count on text in each entry of the map.
        if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return Error(name + " needs a value");
        // Steps over the value too, so that the loop does not read it as an option.
        values[name] = argv[++i];
    }
    if (values.empty()) return Error("nothing to do");

    CaptureArguments result;
    CaptureOptions& options = result.options;
    // Asked for only here, so help, the requests that stand alone and malformed arguments are
    // answered without the timeline's end.
    const int64_t endMs = timelineEndMs();
    // count gives 0 or 1 for each name, so the sum is the number of outputs asked for.
    int outputs = static_cast<int>(values.count("--png") + values.count("--png-dir") + values.count("--video"));
    if (outputs != 1) return Error("give one of --png, --png-dir and --video");

    // fps stays 0 in this branch, which is how FrameCount and FrameTimeMs know the single frame.
    if (values.count("--png")) {
        if (!values.count("--at")) return Error("--png needs --at");
        if (values.count("--fps") || values.count("--from") || values.count("--to"))
            return Error("--png writes the one frame of --at; --fps, --from and --to are for --png-dir and --video");
        // The time of --at goes into fromMs, which FrameTimeMs returns unchanged when fps is 0.
        std::string error = CheckFrameTime("--at", values["--at"], endMs, &options.fromMs);
        if (!error.empty()) return Error(error);
        options.output = CaptureOptions::Output::Png;
        options.path = values["--png"];
    } else {
        if (values.count("--at")) return Error("--at is for --png; --png-dir and --video take --fps");
        if (!values.count("--fps")) return Error("--png-dir and --video need --fps");
        // A count of at least 1 keeps this branch apart from the single frame and lets FrameTimeMs
        // divide by fps.
        if (!ParseCount(values["--fps"], maxFps, &options.fps))
            return Error("--fps: '" + values["--fps"] + "' is not a whole number from 1 to 1000");
        if (values.count("--from")) {
            std::string error = CheckFrameTime("--from", values["--from"], endMs, &options.fromMs);
            if (!error.empty()) return Error(error);
        }
        options.toMs = endMs;
        // Unlike --from, --to may equal the timeline's end, because no frame is rendered at toMs
        // itself.
        if (values.count("--to")) {
            const std::string& text = values["--to"];
            if (!ParseSeconds(text, &options.toMs)) return Error("--to: '" + text + "' is not a time in seconds");
            if (options.toMs > endMs)
                return Error("--to: " + text + " s is past the end of the timeline (" + WindowedDemo::SecondsText(endMs) + " s)");
        }
        // Ensures at least one frame: even 1 ms at 1 frame a second counts (1 + 999) / 1000 = 1.
        // It also refuses a negative --to, as fromMs is never below 0.
        if (options.toMs <= options.fromMs) return Error("--to must come after --from");
        bool video = values.count("--video") != 0;
        options.output = video ? CaptureOptions::Output::Video : CaptureOptions::Output::PngFolder;
        options.path = video ? values["--video"] : values["--png-dir"];
    }
    if (values.count("--size")) {
        std::string error = CheckSize(values["--size"], &options.width, &options.height);
        if (!error.empty()) return Error(error);
    }
    if (values.count("--samples") && !ParseSamples(values["--samples"], &options.samples))
        return Error("--samples: '" + values["--samples"] + "' is not 1, 4, 9 or 16");
    result.outcome = CaptureArguments::Outcome::Run;
    return result;
}
