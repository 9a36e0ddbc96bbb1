/*
 * Streams raw frames through a pipe to an ffmpeg process, which adds the music and writes the
 * video. The constructor starts the process, Add sends one frame at a time in order, and Finish
 * waits for ffmpeg and moves the result into place. Until then the video lies under a partial
 * name, and an encoder destroyed before Finish stops ffmpeg and removes that file.
 */
#include "VideoEncoder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CaptureError.h"

extern char** environ;

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// Options apply to the input or output that follows them, so -ss and -t cut the music to the
// frames' span: 90 frames at 30 a second take 3.000000 seconds of it. The format is named for the
// output because the partial name's ending does not tell it.
std::vector<std::string> FfmpegArguments(const std::string& output, const std::string& musicPath, int width, int height,
                                         int fps, int64_t fromMs, int64_t frameCount) {
    // "file:" keeps a name that begins with '-' or looks like a protocol
    // from being read as anything but a file.
    return {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
            "-f", "rawvideo", "-pixel_format", "rgb24",
            "-video_size", std::to_string(width) + "x" + std::to_string(height),
            "-framerate", std::to_string(fps), "-i", "pipe:0",
            "-ss", Seconds(fromMs / 1000.0), "-t", Seconds(static_cast<double>(frameCount) / fps),
            "-i", "file:" + musicPath,
            "-map", "0:v:0", "-map", "1:a:0",
            "-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-b:a", "192k",
            "-movflags", "+faststart", "-f", "mp4", "file:" + output};
}

}  // namespace

bool VideoEncoder::FfmpegInstalled() {
    const char* searchPath = std::getenv("PATH");
    std::string folders = searchPath ? searchPath : "/usr/bin:/bin";
    size_t start = 0;
    // Runs once more when start equals the size, so that an empty last entry is looked at too.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        // An empty entry in PATH means the current folder.
        std::string candidate = (folder.empty() ? "." : folder) + "/ffmpeg";
        struct stat status;
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

VideoEncoder::VideoEncoder(const std::string& path, const std::string& musicPath, int width, int height, int fps,
                           int64_t fromMs, int64_t frameCount)
    : path(path), partialPath(path + ".partial") {
    if (!FfmpegInstalled())
        throw CaptureError("--video needs ffmpeg, which is not installed (Debian package: ffmpeg)");
    // A stopped ffmpeg must come back as an error from write, not end the capture.
    std::signal(SIGPIPE, SIG_IGN);

    int ends[2];
    // Close-on-exec keeps ffmpeg from inheriting the pipe's writing end, which would stop it from
    // ever seeing the end of its input. The copy that adddup2 makes on standard input does not
    // carry the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw CaptureError(std::string("cannot make a pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);

    std::vector<std::string> arguments = FfmpegArguments(partialPath, musicPath, width, height, fps, fromMs, frameCount);
    std::vector<char*> argv;
    // The pointers lead into arguments, which must stay unchanged until the process is started.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With only ffmpeg holding the reading end, a write fails once ffmpeg has gone, instead of
    // blocking on a full pipe.
    close(ends[0]);
    if (error != 0) {
        // Closed by hand, since the destructor does not run for an object whose constructor
        // throws.
        close(ends[1]);
        throw CaptureError(std::string("cannot start ffmpeg: ") + std::strerror(error));
    }
    pipe = ends[1];
    child = pid;
}

VideoEncoder::~VideoEncoder() {
    // WaitForFfmpeg sets child to -1, so nothing is left to do after Finish, whether it succeeded
    // or threw.
    if (child < 0) return;
    // Sent before the pipe is closed, so that ffmpeg is told to stop before it sees the end of its
    // input.
    kill(child, SIGTERM);
    WaitForFfmpeg();
    std::remove(partialPath.c_str());
}

void VideoEncoder::Add(const std::vector<unsigned char>& pixels) {
    size_t done = 0;
    while (done < pixels.size()) {
        // A pipe may take only part of a frame, so the loop goes on from the first byte not yet
        // sent.
        ssize_t written = write(pipe, pixels.data() + done, pixels.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw CaptureError("ffmpeg stopped taking frames");
        done += static_cast<size_t>(written);
    }
}

void VideoEncoder::Finish() {
    int status = WaitForFfmpeg();
    if (status != 0) {
        std::remove(partialPath.c_str());
        throw CaptureError("ffmpeg failed (exit status " + std::to_string(status) + ")");
    }
    // Renaming within one folder replaces an older video in one step, so path never holds a
    // half-written one.
    if (std::rename(partialPath.c_str(), path.c_str()) != 0) {
        int error = errno;
        std::remove(partialPath.c_str());
        throw CaptureError("cannot write " + path + ": " + std::strerror(error));
    }
}

// Closes ffmpeg's input, so that it finishes, and returns its exit status
// (-1 when a signal ended it).
int VideoEncoder::WaitForFfmpeg() {
    if (pipe >= 0) close(pipe);
    pipe = -1;
    int status = 0;
    // A signal may interrupt the wait, which then has to start again so that the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
