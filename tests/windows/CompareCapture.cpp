// Compares what a sound device was given (a WAV file that ALSA's file plugin
// wrote under Wine) with the music as the Linux build decodes it (raw stereo
// 32-bit float, as decode_music writes it), both at 44.1 kHz.
//
// The device is open before the music starts and after it ends, and gets
// zeros then, so the music must appear at one constant offset: every frame
// of the capture is either the decoded frame at that offset, converted to
// 16 bits as the Windows output converts it, or zero outside the music, up
// to the silence the capture ends with. The music is at its start where the
// capture's sound begins, unless the fourth argument says "resumed": a
// device opened again in the middle of the music, whose first sound is
// looked for in the whole music.
//
// Usage: compare_capture CAPTURE.wav MUSIC.f32 MINIMUM_SECONDS [resumed]
// Prints the frames matched, the offset, where the music was at the
// capture's first sound, how long the device played from the music's start,
// and the silence after the music; exits 0 when every frame is as it should
// be and at least MINIMUM_SECONDS of music were matched, 1 otherwise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int rate = 44100;

std::string ReadBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int byte = size - 1; byte >= 0; --byte) value = value << 8 | uint8_t(bytes[at + byte]);
    return value;
}

// The capture's samples as 16-bit values. Its data chunk runs to the end of
// the file: the plugin may not have written the final length.
bool ReadCapture(const char* path, std::vector<int16_t>& samples, std::string& error) {
    std::string bytes = ReadBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t sampleRate = 0;
    for (size_t chunk = 12; chunk + 8 <= bytes.size(); chunk += 8 + Little(bytes, chunk + 4, 4)) {
        std::string id = bytes.substr(chunk, 4);
        if (id == "fmt " && chunk + 24 <= bytes.size()) {
            format = int(Little(bytes, chunk + 8, 2));
            channels = int(Little(bytes, chunk + 10, 2));
            sampleRate = Little(bytes, chunk + 12, 4);
            bits = int(Little(bytes, chunk + 22, 2));
        } else if (id == "data") {
            if (channels != 2 || sampleRate != rate || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) {
                error = "format " + std::to_string(format) + ", " + std::to_string(channels) + " channels, " +
                        std::to_string(sampleRate) + " Hz, " + std::to_string(bits) + " bits: not 16-bit or float stereo at 44.1 kHz";
                return false;
            }
            size_t bytesPerSample = bits / 8;
            size_t count = (bytes.size() - chunk - 8) / bytesPerSample / 2 * 2;
            samples.resize(count);
            const char* data = bytes.data() + chunk + 8;
            for (size_t sample = 0; sample < count; ++sample) {
                if (bits == 16) {
                    samples[sample] = int16_t(Little(bytes, chunk + 8 + 2 * sample, 2));
                } else {
                    float value;
                    std::memcpy(&value, data + 4 * sample, 4);
                    samples[sample] = int16_t(std::lrint(value * 32768.0f));
                }
            }
            return true;
        }
    }
    error = "no data chunk";
    return false;
}

// The music as the Windows output hands it to the device.
std::vector<int16_t> ReadMusic(const char* path) {
    std::string bytes = ReadBytes(path);
    std::vector<int16_t> samples(bytes.size() / sizeof(float));
    for (size_t sample = 0; sample < samples.size(); ++sample) {
        float value;
        std::memcpy(&value, bytes.data() + sample * sizeof(float), sizeof value);
        samples[sample] = static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    }
    return samples;
}

long FirstSound(const std::vector<int16_t>& samples) {
    auto sound = std::find_if(samples.begin(), samples.end(), [](int16_t sample) { return sample != 0; });
    return sound == samples.end() ? -1 : long(sound - samples.begin()) / 2;
}

// Where the frames from `from` on in the capture begin in the music: the one
// place where the next second of them is found, or -1 when there is not
// exactly one.
long FindInMusic(const std::vector<int16_t>& capture, long from, const std::vector<int16_t>& music) {
    long length = std::min<long>(rate, long(capture.size() / 2) - from);
    long found = -1;
    for (long start = 0; start + length <= long(music.size() / 2); ++start) {
        if (!std::equal(capture.begin() + 2 * from, capture.begin() + 2 * (from + length), music.begin() + 2 * start))
            continue;
        if (found >= 0) return -1;
        found = start;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    bool resumed = argc == 5 && std::strcmp(argv[4], "resumed") == 0;
    if (argc != 4 && !resumed) {
        std::fprintf(stderr, "usage: compare_capture CAPTURE.wav MUSIC.f32 MINIMUM_SECONDS [resumed]\n");
        return 2;
    }
    std::vector<int16_t> capture;
    std::string error;
    if (!ReadCapture(argv[1], capture, error)) {
        std::fprintf(stderr, "compare_capture: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<int16_t> music = ReadMusic(argv[2]);
    double minimumSeconds = std::atof(argv[3]);
    long captureFrames = long(capture.size() / 2), musicFrames = long(music.size() / 2);
    long captureSound = FirstSound(capture), musicSound = FirstSound(music);
    std::printf("capture: %ld frames; music: %ld frames\n", captureFrames, musicFrames);
    if (captureSound < 0 || musicSound < 0) {
        std::printf("no sound in the %s\n", captureSound < 0 ? "capture" : "music");
        return 1;
    }
    if (resumed) {
        musicSound = FindInMusic(capture, captureSound, music);
        if (musicSound < 0) {
            std::printf("the capture's first second of sound is not found once in the music\n");
            return 1;
        }
    }
    long offset = captureSound - musicSound;
    std::printf("offset: %ld frames (%.3f s)\n", offset, double(offset) / rate);
    std::printf("music at the capture's first sound: %.3f s\n", double(musicSound) / rate);
    // The device takes samples at its own real rate, so this is how long it played from the music's start.
    std::printf("played from the music's start: %.3f s\n", double(captureFrames - offset) / rate);

    // The device may be closed in the middle of the music, and gets zeros
    // while it closes: the capture's silence at its end is the show's end.
    long lastSound = captureFrames - 1;
    while (capture[2 * lastSound] == 0 && capture[2 * lastSound + 1] == 0) --lastSound;
    long matched = 0;
    for (long frame = 0; frame <= lastSound; ++frame) {
        long musicFrame = frame - offset;
        bool inMusic = musicFrame >= 0 && musicFrame < musicFrames;
        for (int channel = 0; channel < 2; ++channel) {
            int16_t expected = inMusic ? music[2 * musicFrame + channel] : 0;
            if (capture[2 * frame + channel] != expected) {
                std::printf("frame %ld of the capture (%.3f s into the music), channel %d: %d, not %d\n", frame,
                            double(musicFrame) / rate, channel, capture[2 * frame + channel], expected);
                std::printf("frames matched before it: %ld (%.3f s)\n", matched, double(matched) / rate);
                return 1;
            }
        }
        if (inMusic) ++matched;
    }
    long silenceAfter = captureFrames - 1 - lastSound;
    std::printf("frames matched: %ld (%.3f s), then %ld frames of silence\n", matched, double(matched) / rate, silenceAfter);
    if (matched < minimumSeconds * rate) {
        std::printf("fewer than %.1f s of music matched\n", minimumSeconds);
        return 1;
    }
    return 0;
}
