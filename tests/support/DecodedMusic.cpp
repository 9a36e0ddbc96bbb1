/*
 * Decodes an MP3 or loads raw output into interleaved stereo floats, then finds where the music
 * sits in the output. FindMusic aligns the two by their first sound, counts the frames that match
 * exactly, and counts what surrounds them. Positions and lengths are in frames, so each index into
 * a vector is multiplied by the channel count.
 */
#include "DecodedMusic.h"

#include <mpg123.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

const long rate = 44100;
const int channels = 2;

bool Silent(const float* frame) {
    return frame[0] == 0.0f && frame[1] == 0.0f;
}

// Covers first up to but not including end. A frame counts as loud when either channel is not
// exactly zero.
long LoudFrames(const std::vector<float>& samples, long first, long end) {
    long loud = 0;
    for (long frame = first; frame < end; ++frame) loud += !Silent(&samples[frame * channels]);
    return loud;
}

}  // namespace

std::vector<float> DecodeMusic(const std::string& path) {
    std::vector<float> samples;
    mpg123_init();
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    if (!decoder) return samples;
    // The flags and the format are set before opening. Clearing all formats first leaves 44.1 kHz
    // stereo float as the only output allowed, so the decoder must convert or fail. The chain
    // stops at the first call that fails.
    bool opened = mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
                  mpg123_format_none(decoder) == MPG123_OK &&
                  mpg123_format(decoder, rate, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK &&
                  mpg123_open(decoder, path.c_str()) == MPG123_OK;
    std::vector<float> block(4096);
    int status = opened ? MPG123_OK : MPG123_ERR;
    // MPG123_NEW_FORMAT only announces the stream's format and is no error, so reading goes on.
    while (status == MPG123_OK || status == MPG123_NEW_FORMAT) {
        size_t bytes = 0;
        status = mpg123_read(decoder, block.data(), block.size() * sizeof(float), &bytes);
        // Runs before the status is tested again, so samples delivered along with the final status
        // are kept.
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<long>(bytes / sizeof(float)));
    }
    // Anything but a regular end discards the part already decoded, so callers never get a
    // truncated track.
    if (status != MPG123_DONE) samples.clear();
    mpg123_close(decoder);
    mpg123_delete(decoder);
    return samples;
}

std::vector<float> ReadRawSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Rounds down to whole frames: 22 bytes hold 5 floats, of which 4 are kept as 2 frames. A file
    // that cannot be opened gives an empty result.
    std::vector<float> samples(bytes.size() / sizeof(float) / channels * channels);
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
}

long MatchingFrames(const std::vector<float>& output, long outputStart, const std::vector<float>& music,
                    long musicStart) {
    // Also the index of the frame being compared. The loop checks that this whole frame fits in
    // both vectors before it reads either channel.
    long frames = 0;
    while ((outputStart + frames + 1) * channels <= static_cast<long>(output.size()) &&
           (musicStart + frames + 1) * channels <= static_cast<long>(music.size()) &&
           output[(outputStart + frames) * channels] == music[(musicStart + frames) * channels] &&
           output[(outputStart + frames) * channels + 1] == music[(musicStart + frames) * channels + 1])
        ++frames;
    return frames;
}

long NextSound(const std::vector<float>& samples, long from) {
    for (long frame = from; (frame + 1) * channels <= static_cast<long>(samples.size()); ++frame)
        if (!Silent(&samples[frame * channels])) return frame;
    return -1;
}

MusicInOutput FindMusic(const std::vector<float>& output, const std::vector<float>& music) {
    MusicInOutput found;
    long outputSound = NextSound(output, 0), musicSound = NextSound(music, 0);
    // With less silence before its first sound than the music has, the output would need a
    // negative offset, so the default result with offset -1 is returned.
    if (outputSound < 0 || musicSound < 0 || outputSound < musicSound) return found;
    // If the music first sounds at frame 100 and the output at 1100, the music began at 1000.
    // Matching then starts from the music's frame 0, so its leading silence counts too.
    found.offset = outputSound - musicSound;
    found.matchedFrames = MatchingFrames(output, found.offset, music, 0);
    long outputFrames = static_cast<long>(output.size() / channels);
    long end = found.offset + found.matchedFrames;
    found.framesAfter = outputFrames - end;
    found.loudFramesAfter = LoudFrames(output, end, outputFrames);
    found.loudFramesBefore = LoudFrames(output, 0, found.offset);
    return found;
}
