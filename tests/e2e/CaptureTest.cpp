// The capture tool, run on a small production whose post-process stage
// paints the time it was rendered at into the upper half of the frame (red
// the low byte of the milliseconds, green the high byte) and white below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CaptureRun.h"
#include "Picture.h"
#include "ReleaseRun.h"
#include "TempFolder.h"

namespace {

// A working folder with the small production's Data/ and the real music.
class CaptureTest : public testing::Test {
protected:
    // Google Test builds a new fixture for each test, so a test may overwrite or delete files in
    // Data/ without touching another's. The plain copy takes the files directly in the folder and
    // no subfolders.
    CaptureTest() {
        namespace fs = std::filesystem;
        fs::copy(SOURCE_DIR "/tests/e2e/capture-data/Data", folder.Path() + "Data");
        // copy_file throws when its target exists, so the small production's own Data/ must not
        // hold a Drennik.mp3.
        fs::copy_file(SOURCE_DIR "/Data/Drennik.mp3", folder.Path() + "Data/Drennik.mp3");
    }

    // Entries given here reach RunCapture, which still sets DISPLAY, LIBGL_ALWAYS_SOFTWARE and
    // DEMO_NO_DIALOG itself; a test can change PATH but not those three.
    ProgramResult Capture(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {}) {
        return RunCapture(arguments, folder.Path(), environment);
    }

    // The tool runs with this folder as its working folder, so a relative name among its arguments
    // and Path(name) mean the same file.
    std::string Path(const std::string& name) const { return folder.Path() + name; }

    TempFolder folder;
};

// The milliseconds painted into the upper half, or -1 when the frame is
// not width x height with the time above and white below.
int PaintedTime(const Picture& frame, int width = 1280, int height = 720) {
    // The size is checked before the pixels are read, since the two positions below are worked out
    // from the expected size and not from the picture.
    if (frame.width != width || frame.height != height) return -1;
    // At 720 lines these are rows 102 and 618 of the middle column, both well away from the edge
    // between the halves at row 360.
    const unsigned char* top = frame.At(width / 2, height / 7);
    const unsigned char* bottom = frame.At(width / 2, height - height / 7);
    // Blue stays 0 in the time's colour, so a frame drawn upside down, with white on top, gives -1
    // instead of a wrong time.
    if (top[2] != 0 || bottom[0] != 255 || bottom[1] != 255 || bottom[2] != 255) return -1;
    // A time of 16500 ms is painted as red 116 and green 64: 116 + 256 * 64 = 16500. Two bytes
    // reach 65535, beyond the 33000 ms of the timeline.
    return top[0] + 256 * top[1];
}

// Decodes to mono 32-bit floats at 44100 Hz from the given second on, so that two files of
// different formats can be compared sample by sample. A failed decoding is not reported here: it
// gives few samples or none, so callers must check the size before indexing.
std::vector<float> DecodeAudio(const std::string& path, const std::string& from) {
    ProgramResult decoded = RunProgram(
        {"ffmpeg", "-v", "error", "-ss", from, "-i", "file:" + path, "-f", "f32le", "-ac", "1", "-ar", "44100", "-"});
    // The division drops an incomplete float at the end, and the memcpy turns the bytes into
    // floats without reading the string's buffer through a float pointer.
    std::vector<float> samples(decoded.out.size() / sizeof(float));
    std::memcpy(samples.data(), decoded.out.data(), samples.size() * sizeof(float));
    return samples;
}

// Normalised correlation of a's samples [start, start + length) with b's
// the same number of samples later by lag.
double Correlation(const std::vector<float>& a, const std::vector<float>& b, int start, int length, int lag) {
    // The caller must keep start + lag at 0 or more, start + length within a, and start + length +
    // lag within b; nothing is checked here. The result is 1 for signals that differ only in
    // loudness and near 0 for unrelated ones.
    double ab = 0, aa = 0, bb = 0;
    for (int i = start; i < start + length; ++i) {
        ab += a[i] * b[i + lag];
        aa += a[i] * a[i];
        bb += b[i + lag] * b[i + lag];
    }
    // The tiny term keeps silence from dividing by zero: the result is then 0.
    return ab / std::sqrt(aa * bb + 1e-30);
}

// The first three are text because they go to the command line as they stand, "1.2" included, so
// the tool's own parsing and rounding are tested too.
struct SequenceCase {
    const char* fps;
    const char* from;
    const char* to;
    int firstMs;
    std::vector<int> stepsMs;  // the times of the frames after the first, as steps
};

}  // namespace

// Frame i at from + floor(i * 1000 / fps) ms: none dropped, none doubled,
// none at or past the end.
TEST_F(CaptureTest, RendersEachFrameAtItsExactMillisecond) {
    // At 30 frames a second from 1000 ms the offsets are 0, 33, 66, 100, 133 and 166 ms, hence the
    // one step of 34; the next, 200, is the end itself and is left out. At 7 they are 0, 142, 285
    // and 428, and 571 lies past the 500 ms asked for.
    const SequenceCase cases[] = {
        {"30", "1", "1.2", 1000, {33, 33, 34, 33, 33}},
        {"7", "32.5", "33", 32500, {142, 143, 143}},
        {"1000", "1", "1.005", 1000, {1, 1, 1, 1}},  // 1001 ms: seconds x 1000 rounds below it
    };
    for (const SequenceCase& sequence : cases) {
        SCOPED_TRACE(std::string("--fps ") + sequence.fps + " --from " + sequence.from + " --to " + sequence.to);
        // Each case has its own rate and so its own folder, which keeps the count of files below
        // to one sequence. The tool has to create the folder.
        std::string frames = Path(std::string("frames-") + sequence.fps);
        ProgramResult result = Capture({"--fps", sequence.fps, "--from", sequence.from, "--to", sequence.to, "--png-dir", frames});
        ASSERT_EQ(result.status, 0) << result.err;

        int expected = sequence.firstMs;
        // There is one frame more than there are steps, so the loop runs to size() inclusive and
        // the last pass adds no step.
        for (size_t i = 0; i <= sequence.stepsMs.size(); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "/%06zu.png", i);
            EXPECT_EQ(PaintedTime(Picture::Load(frames + name)), expected) << name;
            if (i < sequence.stepsMs.size()) expected += sequence.stepsMs[i];
        }
        size_t count = sequence.stepsMs.size() + 1;
        // Counting every entry of the folder catches a frame too many, which loading the expected
        // names alone would not, and any other file left there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(frames), std::filesystem::directory_iterator()),
                  static_cast<long>(count));
        EXPECT_NE(result.out.find("frames:            " + std::to_string(count) + "\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("frame render time: median "), std::string::npos) << result.out;
    }
}

// 16.5004 s is 16500.4 ms and rounds to the same 16500 as 16.5. The options are swapped in the
// second run, so their order must not matter either, and comparing the files' bytes covers the PNG
// encoding as well as the pixels.
TEST_F(CaptureTest, OneFrameAtATimeRoundedToTheMillisecondGivesTheSameBytesEveryTime) {
    ASSERT_EQ(Capture({"--at", "16.5", "--png", "first.png"}).status, 0);
    ASSERT_EQ(Capture({"--png", "second.png", "--at", "16.5004"}).status, 0);
    EXPECT_EQ(PaintedTime(Picture::Load(Path("first.png"))), 16500);
    EXPECT_EQ(TempFolder::Read(Path("first.png")), TempFolder::Read(Path("second.png")));

    // 32999.4 ms rounds down to 32999, one below the end at 33000, which --at refuses.
    ASSERT_EQ(Capture({"--at", "32.9994", "--png", "last.png"}).status, 0);
    EXPECT_EQ(PaintedTime(Picture::Load(Path("last.png"))), 32999) << "the last millisecond before the end";
}

// The frames in order with the music from the first frame's time on.
TEST_F(CaptureTest, MakesAVideoWithTheMusicFromTheSameStart) {
    ProgramResult result = Capture({"--fps", "10", "--from", "5", "--to", "7", "--video", "clip.mp4"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("clip.mp4.partial")));

    // ffprobe prints a line for each stream, and the audio line has no width or height. The exact
    // match therefore fixes the streams' order and number too.
    ProgramResult streams = RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height",
                                        "-of", "csv=p=0", Path("clip.mp4")});
    EXPECT_EQ(streams.out, "h264,1280,720\naac\n");

    ProgramResult video = RunProgram({"ffmpeg", "-v", "error", "-i", Path("clip.mp4"), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    const size_t frameBytes = 1280 * 720 * 3;
    // Two seconds at 10 frames a second make 20 frames. This must be an assertion that stops the
    // test, since the loop below indexes the bytes without a check.
    ASSERT_EQ(video.out.size(), 20 * frameBytes);
    for (int i = 0; i < 20; ++i) {
        int expected = 5000 + 100 * i;
        // Raw rgb24 has no padding, so frame i starts at i * frameBytes; the pixel is column 640
        // of row 100, inside the half that carries the time.
        const unsigned char* pixel = reinterpret_cast<const unsigned char*>(video.out.data()) + i * frameBytes + (100 * 1280 + 640) * 3;
        // H.264 is lossy, hence the tolerance. It cannot hide a neighbouring frame: 5000 ms is red
        // 136 and 5100 ms red 236, both with green 19.
        EXPECT_NEAR(pixel[0], expected % 256, 4) << "frame " << i;
        EXPECT_NEAR(pixel[1], expected / 256, 4) << "frame " << i;
    }

    // The clip starts at 5 s of the music, so its sound from 0 must match the music from 5.
    std::vector<float> music = DecodeAudio(SOURCE_DIR "/Data/Drennik.mp3", "5");
    std::vector<float> sound = DecodeAudio(Path("clip.mp4"), "0");
    // 88200 samples are the clip's two seconds at 44100 Hz. These sizes also keep every index used
    // by the correlations in range.
    ASSERT_GE(sound.size(), 88200u);
    ASSERT_GE(music.size(), 88200u + 1000);
    // With lags of up to 441 either way the window touches samples 559 to 81440, inside both
    // recordings.
    const int start = 1000, length = 80000;
    double aligned = Correlation(sound, music, start, length, 0);
    EXPECT_GT(aligned, 0.95);
    // The lags are about 10 ms, 1 ms and 0.1 ms in both directions. A high correlation alone could
    // survive a small shift, so no shift must also match better than each of these.
    for (int lag : {-441, -44, -5, 5, 44, 441}) EXPECT_LT(Correlation(sound, music, start, length, lag), aligned) << lag;
}

// A video site's 1080p at 60 frames a second, with the music: each frame at
// its time, and the size, rate and length that ffprobe reads. A frame
// drawn with 4 samples a pixel keeps the flat halves exactly. (A fifth of a
// second: a 1080p frame takes over a second under softpipe.)
TEST_F(CaptureTest, MakesVideosAndFramesAtTheSizeAsked) {
    ProgramResult result = Capture({"--fps", "60", "--from", "3", "--to", "3.2", "--size", "1920x1080", "--video", "clip.mp4"});
    ASSERT_EQ(result.status, 0) << result.err;
    ProgramResult streams = RunProgram({"ffprobe", "-v", "error", "-show_entries",
                                        "stream=codec_name,width,height,r_frame_rate,nb_frames", "-of", "csv=p=0",
                                        Path("clip.mp4")});
    // The substring is the first line with its newline: video first, at 60/1 frames a second, with
    // 0.2 s * 60 = 12 frames. Without a newline find gives npos, npos + 1 is 0, and the empty
    // string fails the comparison.
    EXPECT_EQ(streams.out.substr(0, streams.out.find('\n') + 1), "h264,1920,1080,60/1,12\n") << streams.out;
    // An rfind that starts at a position and returns it means the text begins there, so the second
    // line must start with "aac,". The audio's other values are left open.
    EXPECT_EQ(streams.out.rfind("aac,", streams.out.find('\n') + 1), streams.out.find('\n') + 1) << streams.out;
    // The video stream is measured alone, because AAC is stored in blocks of samples and the
    // sound's length need not be exactly 0.2 s.
    ProgramResult length = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                                       "stream=duration", "-of", "csv=p=0", Path("clip.mp4")});
    EXPECT_NEAR(std::atof(length.out.c_str()), 0.2, 0.001) << length.out;

    ProgramResult video = RunProgram({"ffmpeg", "-v", "error", "-i", Path("clip.mp4"), "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    const size_t frameBytes = 1920 * 1080 * 3;
    ASSERT_EQ(video.out.size(), 12 * frameBytes);
    for (int i = 0; i < 12; ++i) {
        // Multiplying before the integer division keeps the steps from drifting: frame 11 is at
        // 3183 ms, while 11 * (1000 / 60) would give 3176. Neighbours are 16 or 17 ms apart, more
        // than the tolerance of 4.
        int expected = 3000 + i * 1000 / 60;
        const unsigned char* pixel = reinterpret_cast<const unsigned char*>(video.out.data()) + i * frameBytes + (150 * 1920 + 960) * 3;
        EXPECT_NEAR(pixel[0], expected % 256, 4) << "frame " << i;
        EXPECT_NEAR(pixel[1], expected / 256, 4) << "frame " << i;
    }

    ASSERT_EQ(Capture({"--at", "16.5", "--png", "sampled.png", "--samples", "4"}).status, 0);
    EXPECT_EQ(PaintedTime(Picture::Load(Path("sampled.png"))), 16500);
}

// Each stage draws at the frame's size times the samples' square root,
// which the driver must take: the largest size with 4 samples is twice
// what any driver draws.
TEST_F(CaptureTest, SaysWhenTheDriverCannotDrawTheSizeAsked) {
    ProgramResult result = Capture({"--at", "1", "--png", "frame.png", "--size", "16384x9216", "--samples", "4"});
    // Status 1 is for a run that fails; arguments the tool refuses outright end with 2, as the
    // next test expects.
    EXPECT_EQ(result.status, 1);
    const std::string reason = "capture: cannot draw frames of 32768 x 18432 pixels (--size 16384x9216 with "
                               "--samples 4): this driver draws at most ";
    // rfind from position 0 can only match at the very start, so this is a test for a prefix. The
    // driver's own limit follows it and varies between machines.
    EXPECT_EQ(result.err.rfind(reason, 0), 0u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(Path("frame.png")));
}

TEST_F(CaptureTest, RefusesBadArgumentsWithItsUsage) {
    // Each row breaks one rule: a missing or repeated option, a bad number, a time at or past the
    // 33 s end, a rate that is not a whole number from 1 to 1000, an empty or reversed range,
    // options of two modes mixed, or none or two outputs. 1920x1200 is not 16:9, and 2 samples
    // have no whole square root to scale the stages by.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--at"},
        {"--at", "1"},
        {"--at", "abc", "--png", "x.png"},
        {"--at", "nan", "--png", "x.png"},
        {"--at", "-1", "--png", "x.png"},
        {"--at", "33", "--png", "x.png"},
        {"--at", "1", "--at", "2", "--png", "x.png"},
        {"--at", "1", "--png", "x.png", "--fps", "30"},
        {"--fps", "30", "--at", "1", "--video", "x.mp4"},
        {"--fps", "0", "--png-dir", "x"},
        {"--fps", "2.5", "--png-dir", "x"},
        {"--fps", "1001", "--png-dir", "x"},
        {"--fps", "30", "--from", "10", "--to", "5", "--png-dir", "x"},
        {"--fps", "30", "--from", "5", "--to", "5", "--png-dir", "x"},
        {"--fps", "30", "--to", "34", "--png-dir", "x"},
        {"--fps", "30", "--png-dir", "x", "--video", "x.mp4"},
        {"--fps", "30"},
        {"--png-dir", "x"},
        {"--fps", "30", "--png-dir", ""},
        {"--fps", "30", "--png-dir", "x", "extra"},
        {"--at", "1", "--png", "x.png", "--size", "1920x1200"},
        {"--at", "1", "--png", "x.png", "--size", "big"},
        {"--at", "1", "--png", "x.png", "--samples", "2"},
        {"--at", "1", "--png", "x.png", "--size"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::string line;
        for (const std::string& argument : arguments) line += argument + " ";
        SCOPED_TRACE(line);
        ProgramResult result = Capture(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.rfind("capture: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find("usage: capture --at SECONDS --png FILE"), std::string::npos);
    }
    // The rows share their output names, so one look after the loop covers all of them.
    EXPECT_FALSE(std::filesystem::exists(Path("x.png")));
    EXPECT_FALSE(std::filesystem::exists(Path("x")));

    // Help that was asked for goes to stdout with status 0, while a refusal puts the usage on
    // stderr.
    ProgramResult help = Capture({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: capture", 0), 0u);
}

TEST_F(CaptureTest, AFailureOfTheProductionGivesItsFatalReport) {
    std::filesystem::remove(Path("Data/Mix.frag"));
    ProgramResult result = Capture({"--at", "1", "--png", "frame.png"});
    EXPECT_EQ(result.status, 1);
    // Comparing the whole text also shows that no line about the folder follows the report: that
    // hint belongs to a run where Data/ itself is absent.
    EXPECT_EQ(result.err, "Fatal Error\nCould not open input file: \"Data/Mix.frag\"\n\nFile: src\\File\nLine: 11\n");
    EXPECT_FALSE(std::filesystem::exists(Path("frame.png")));
}

// An ffmpeg that writes half a file, takes every frame and then fails.
TEST_F(CaptureTest, AFailedEncodingLeavesNoVideo) {
    std::string tools = Path("tools");
    std::filesystem::create_directory(tools);
    // The script's loop leaves the last argument, the output, in last, and the expansion strips
    // its "file:" prefix. Reading stdin to the end lets the tool deliver every frame, so the exit
    // status of 3 is the failure under test and not a broken pipe.
    std::string fake = folder.Write("tools/ffmpeg",
                                    "#!/bin/sh\n"
                                    "for argument; do last=$argument; done\n"
                                    "echo half > \"${last#file:}\"\n"
                                    "cat > /dev/null\n"
                                    "exit 3\n");
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);

    // The folder with the fake comes first on the PATH, so it wins over an installed ffmpeg; the
    // system folders stay because the script needs cat.
    ProgramResult result = Capture({"--fps", "10", "--from", "1", "--to", "1.3", "--video", "clip.mp4"},
                                   {{"PATH", tools + ":/usr/bin:/bin"}});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("capture: ffmpeg failed (exit status 3)"), std::string::npos) << result.err;
    // The fake did write its output, so both names being absent means the tool cleaned up after
    // it.
    EXPECT_FALSE(std::filesystem::exists(Path("clip.mp4")));
    EXPECT_FALSE(std::filesystem::exists(Path("clip.mp4.partial")));
}

TEST_F(CaptureTest, ReportsWhatItCannotDo) {
    ProgramResult unwritable = Capture({"--at", "1", "--png", "missing/frame.png"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err.rfind("capture: cannot write missing/frame.png", 0), 0u) << unwritable.err;

    // The tool itself is started by its path, so this PATH affects only what it looks up, here
    // ffmpeg.
    ProgramResult noFfmpeg = Capture({"--fps", "10", "--video", "clip.mp4"}, {{"PATH", "/nonexistent"}});
    EXPECT_EQ(noFfmpeg.status, 1);
    EXPECT_EQ(noFfmpeg.err, "capture: --video needs ffmpeg, which is not installed (Debian package: ffmpeg)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("clip.mp4")));

    // Removing the music comes last because no later capture in this folder could succeed. Even a
    // single still frame needs it.
    std::filesystem::remove(Path("Data/Drennik.mp3"));
    ProgramResult noMusic = Capture({"--at", "1", "--png", "frame.png"});
    EXPECT_EQ(noMusic.status, 1);
    EXPECT_NE(noMusic.err.find("capture: the music \"Data/Drennik.mp3\" cannot be played"), std::string::npos)
        << noMusic.err;
    EXPECT_FALSE(std::filesystem::exists(Path("frame.png")));
}

// A track that no code reads drives the uniform of its name without spaces:
// the post-process paints "Glow Pulse" in red where it painted the time.
TEST_F(CaptureTest, ATrackThatOnlyAUniformTakesDrivesThePicture) {
    const std::string sheet = "content/tracks/production.sheet";
    std::filesystem::create_directories(Path("content/tracks"));
    // Time * 0.0 keeps the uniform Time referenced while adding nothing to the green channel,
    // which must read 0 below.
    folder.Write("Data/VeskProc.frag", "#version 120\nuniform float Time;\nuniform float GlowPulse;\n"
                                       "void main() { gl_FragColor = vec4(GlowPulse, Time * 0.0, 0.0, 1.0); }\n");
    ProgramOptions here;
    here.workingDirectory = folder.Path();
    // The second number is the red byte expected for the track's value: 0.25 * 255 = 63.75 is
    // stored as 64, and 0.75 * 255 = 191.25 as 191.
    for (const auto& value : {std::pair<const char*, int>{"0.25", 64}, {"0.75", 191}}) {
        SCOPED_TRACE(value.first);
        folder.Write(sheet, std::string("track Glow Pulse\n0 ") + value.first + " step\n");
        // The compile has to come before the capture, which refuses to render while Data/ does not
        // match the sheet.
        ProgramResult compiled = RunProgram({EXECUTABLE_DIR "/track", "compile", sheet, "Data"}, here);
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_EQ(compiled.err, "") << "the uniform reads the track";
        ASSERT_EQ(Capture({"--at", "1", "--png", "glow.png"}).status, 0);
        Picture frame = Picture::Load(Path("glow.png"));
        ASSERT_FALSE(frame.Empty());
        EXPECT_EQ(frame.At(640, 360)[0], value.second);
        EXPECT_EQ(frame.At(640, 360)[1], 0);
    }
}

// The files a release packs: what the production loads, in the order it
// loads them, and the tracks its code or a uniform reads; not the list of
// written tracks, a track nothing reads, or other leftovers.
TEST_F(CaptureTest, ListsTheFilesTheProductionLoadsAndAReleasePacksThoseAlone) {
    folder.Write("Data/VeskProc.frag", "#version 120\nuniform float Time;\nuniform float GlowPulse;\n"
                                       "void main() { gl_FragColor = vec4(GlowPulse, Time * 0.0, 0.0, 1.0); }\n");
    // Only the names matter here, so the files are empty. The new shader's GlowPulse makes "_Glow
    // Pulse.track" a file to pack, while nothing reads "_Old Glow.track".
    for (const char* leftover : {"Data/_Glow Pulse.track", "Data/_Flash.track", "Data/_Old Glow.track",
                                 "Data/tracks.written", "Data/notes.txt", "Data/old.png"})
        folder.Write(leftover, "");
    ProgramResult listed = Capture({"--list-files"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::string loaded =
        "Data/VeskProc.vert\nData/VeskProc.frag\nData/Blit.vert\nData/Blit.frag\nData/Blur.frag\nData/Mix.frag\n"
        "Data/Sobrel.vert\nData/Sobrel.frag\nData/Sculpture.glsl\nData/g.jpg\nData/Drennik1.png\nData/Drennik2.png\nData/geisha1.png\n"
        "Data/geisha2.png\nData/geisha3.png\nData/skyboxlol.jpg\nData/Drennik.mp3\nData/_Flash.track\n"
        "Data/_Glow Pulse.track\n";
    EXPECT_EQ(listed.out, loaded);

    // Packed with the release's own packing: the shipped production's title
    // and length, which its settings leave to their defaults.
    PackedRelease release = PackRelease(folder.Path(), "hi-mom", listed.out);
    ASSERT_EQ(release.packed.status, 0) << release.packed.err;
    EXPECT_EQ(release.linuxFiles, ArchiveFiles("hi-mom-linux-x86_64", "demo", loaded));
    EXPECT_EQ(release.windowsFiles, ArchiveFiles("hi-mom-windows-x64", "demo.exe", loaded));
    EXPECT_EQ(release.linuxReadme.rfind("hi mom: a real-time audiovisual production, 33 seconds at 1280 x 720.\n", 0), 0u)
        << release.linuxReadme;
    EXPECT_EQ(release.windowsReadme.rfind("hi mom: a real-time audiovisual production, 33 seconds", 0), 0u)
        << release.windowsReadme;
}

// The sheet edited while nothing ran: the capture refuses the tracks in
// Data/ until they are compiled again with the command it gives, and then
// runs at once.
TEST_F(CaptureTest, RefusesTracksThatDifferFromTheSheetUntilTheyAreCompiled) {
    const std::string sheet = "content/tracks/production.sheet";
    // Every refusal below ends with this command, newline included, and compile runs the same
    // arguments from the same folder.
    const std::string fix = "run: build/bin/track compile content/tracks/production.sheet Data\n";
    auto compile = [&] {
        ProgramOptions here;
        here.workingDirectory = folder.Path();
        return RunProgram({EXECUTABLE_DIR "/track", "compile", sheet, "Data"}, here);
    };
    std::filesystem::create_directories(Path("content/tracks"));
    folder.Write(sheet, "track Flash\n0 0 step\n");
    // The starting point is a sheet and a Data/ that agree, with one capture to prove that they
    // are accepted. Without it a refusal below could have another cause.
    ASSERT_EQ(compile().status, 0);
    ASSERT_EQ(Capture({"--at", "1", "--png", "before.png"}).status, 0);

    // Each edit starts from the tracks compiled for the one before. The second adds a key that
    // leaves the value at 0 throughout and is still refused, so the written keys are compared and
    // not just the resulting curve. The third renames the track, which gives two complaints: one
    // file missing and one left over.
    const struct {
        const char* sheet;
        const char* why;
    } edits[] = {
        {"track Flash\n0 1 step\n", "  Data/_Flash.track differs from the sheet\n"},
        {"track Flash\n0 0 step\n0:1 0 step\n", "  Data/_Flash.track differs from the sheet\n"},
        {"track Flsh\n0 0 step\n", "  Data/_Flsh.track is missing\n  Data/_Flash.track is no longer on the sheet\n"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.sheet);
        folder.Write(sheet, edit.sheet);
        ProgramResult refused = Capture({"--at", "1", "--png", "frame.png"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, std::string("capture: the tracks in Data/ are not those of ") + sheet +
                                   "; nothing rendered:\n" + edit.why + fix);
        EXPECT_FALSE(std::filesystem::exists(Path("frame.png")));

        ASSERT_EQ(compile().status, 0);
        ProgramResult fixed = Capture({"--at", "1", "--png", "frame.png"});
        EXPECT_EQ(fixed.status, 0) << fixed.err;
        EXPECT_TRUE(std::filesystem::exists(Path("frame.png")));
        // The next edit expects a refused capture to leave no frame.png, so this one must not be
        // left behind.
        std::filesystem::remove(Path("frame.png"));
    }

    folder.Write(sheet, "track Flash\n0 none step\n");
    ProgramResult broken = Capture({"--at", "1", "--png", "frame.png"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, sheet + ":2: bad value 'none': expected a finite decimal number\ncapture: " + sheet +
                              " has errors; nothing rendered\nmend it, then " + fix);
}

// Run from a folder without Data/: the production's report as it is, then
// where to run it from.
TEST_F(CaptureTest, FromAFolderWithoutDataItSaysWhichFolderMustHoldIt) {
    TempFolder elsewhere;
    // This calls RunCapture directly because the fixture's Capture would run in the folder that
    // does have Data/.
    ProgramResult result = RunCapture({"--at", "1", "--png", "frame.png"}, elsewhere.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("Fatal Error\nCould not open input file: \"Data/", 0), 0u) << result.err;
    // The message is expected to give the real path, so symbolic links in the temporary folder's
    // path are resolved before comparing.
    std::string hint = "capture: there is no Data/ in " + std::filesystem::canonical(elsewhere.Path()).string() +
                       "; run capture from the folder that holds Data/";
    size_t at = result.err.find(hint);
    ASSERT_NE(at, std::string::npos) << result.err;
    // The first newline after the hint must be the last character of the output, so nothing may
    // follow the hint.
    EXPECT_EQ(result.err.find('\n', at), result.err.size() - 1) << "the hint is not the last line";
}
