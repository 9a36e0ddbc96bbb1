#pragma once

#include <string>
#include <vector>

// An MP3 file decoded as the audio stand-in decodes it: libmpg123, gapless,
// interleaved stereo float samples at 44.1 kHz. Empty when it cannot be read.
std::vector<float> DecodeMusic(const std::string& path);

// Raw interleaved float samples as SDL's disk audio driver writes them.
std::vector<float> ReadRawSamples(const std::string& path);

// Where output received music: `offset` frames of silence, then the music
// from its first frame, sample for sample, for `matchedFrames` frames.
struct MusicInOutput {
    long offset = -1;  // -1: the music's first sound never appears
    long matchedFrames = 0;
    long framesAfter = 0;           // output frames after the matched ones
    long loudFramesAfter = 0;       // of those, frames that are not silent
    long loudFramesBefore = 0;      // frames before the offset that are not silent
};

// How many frames from output's frame outputStart on equal music's from
// musicStart on, sample for sample.
long MatchingFrames(const std::vector<float>& output, long outputStart, const std::vector<float>& music,
                    long musicStart);

// The first frame from `from` on that is not silent; -1 when there is none.
long NextSound(const std::vector<float>& samples, long from);

// Lines the output up with the music by their first sound and follows it
// until the first sample that differs.
MusicInOutput FindMusic(const std::vector<float>& output, const std::vector<float>& music);
