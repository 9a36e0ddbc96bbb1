#include "Mp3Stream.h"

#include <Win32.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Mp3Layout.h"
#include "Output.h"

// MP3 decoding with the system's MPEG layer III codec through the Audio
// Compression Manager: the file is read in 4 KB blocks as the music plays,
// and each block is converted to 16-bit PCM of the file's own rate and
// channels. The codec decodes every frame it is given and trims nothing, so
// the header frame is not given to it and the gapless trim of the LAME
// header is applied here, as libmpg123 applies it on Linux.

namespace {

const DWORD inputBlockBytes = 4096;
// The start of the file that holds its layout: an ID3v2 tag and the header frame.
const size_t layoutBytes = 16384;

std::vector<unsigned char> ReadStart(std::FILE* file) {
    std::vector<unsigned char> bytes(layoutBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    size_t tag = Id3TagSize(bytes.data(), bytes.size());
    if (tag == 0) return bytes;
    // The layout follows a tag of any size.
    bytes.resize(tag + layoutBytes);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

MPEGLAYER3WAVEFORMAT SourceFormat(const Mp3Layout& layout) {
    MPEGLAYER3WAVEFORMAT format = {};
    format.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    format.wfx.nChannels = static_cast<WORD>(layout.channels);
    format.wfx.nSamplesPerSec = static_cast<DWORD>(layout.sampleRate);
    format.wfx.nAvgBytesPerSec = static_cast<DWORD>(layout.bitRate / 8);
    format.wfx.nBlockAlign = 1;
    format.wfx.wBitsPerSample = 0;
    format.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    format.wID = MPEGLAYER3_ID_MPEG;
    format.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    format.nBlockSize = static_cast<WORD>(layout.mpegFrameBytes);
    format.nFramesPerBlock = 1;
    format.nCodecDelay = 0;
    return format;
}

WAVEFORMATEX PcmFormat(const Mp3Layout& layout) {
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(layout.channels);
    format.nSamplesPerSec = static_cast<DWORD>(layout.sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(2 * layout.channels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

}  // namespace

struct Mp3Stream::Decoder {
    ~Decoder() {
        CloseCodec();
        if (file) std::fclose(file);
    }

    // Opens the codec and goes to the start of the music.
    bool Restart() {
        CloseCodec();
        MPEGLAYER3WAVEFORMAT source = SourceFormat(layout);
        WAVEFORMATEX pcm = PcmFormat(layout);
        if (acmStreamOpen(&stream, nullptr, reinterpret_cast<WAVEFORMATEX*>(&source), &pcm, nullptr, 0, 0,
                          ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR) {
            stream = nullptr;
            return false;
        }
        DWORD outputBytes = 0;
        if (acmStreamSize(stream, inputBlockBytes, &outputBytes, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) return false;
        input.assign(inputBlockBytes, 0);
        output.assign(outputBytes, 0);
        header = {};
        header.cbStruct = sizeof header;
        header.pbSrc = input.data();
        header.cbSrcLength = inputBlockBytes;
        header.pbDst = output.data();
        header.cbDstLength = outputBytes;
        if (acmStreamPrepareHeader(stream, &header, 0) != MMSYSERR_NOERROR) return false;
        prepared = true;

        std::fseek(file, static_cast<long>(layout.audioStart), SEEK_SET);
        inputHeld = 0;
        fileEnded = false;
        started = false;
        decodedOffset = decodedBytes = 0;
        framesToSkip = layout.skipFrames;
        framesToGive = layout.musicFrames;
        return true;
    }

    // Up to `frames` frames of music as stereo float; fewer only at its end.
    int Read(float* samples, int frames) {
        int written = 0;
        while (written < frames && framesToGive != 0) {
            if (decodedOffset == decodedBytes && !Decode()) break;
            int64_t held = (decodedBytes - decodedOffset) / (2 * layout.channels);
            int64_t skipped = std::min(held, framesToSkip);
            framesToSkip -= skipped;
            decodedOffset += skipped * 2 * layout.channels;
            int64_t taken = std::min<int64_t>(held - skipped, frames - written);
            if (framesToGive >= 0) taken = std::min(taken, framesToGive);
            const int16_t* pcm = reinterpret_cast<const int16_t*>(output.data() + decodedOffset);
            for (int64_t frame = 0; frame < taken; ++frame, ++written) {
                // Mono music is spread over both channels.
                float left = pcm[frame * layout.channels] / 32768.0f;
                float right = pcm[frame * layout.channels + layout.channels - 1] / 32768.0f;
                samples[written * Output::channels] = left;
                samples[written * Output::channels + 1] = right;
            }
            decodedOffset += taken * 2 * layout.channels;
            if (framesToGive > 0) framesToGive -= taken;
        }
        return written;
    }

    std::FILE* file = nullptr;
    Mp3Layout layout;

    // Converts the next input into `output`; false at the end of the file,
    // or where damage stops the codec.
    bool Decode() {
        decodedOffset = decodedBytes = 0;
        while (decodedBytes == 0) {
            if (!fileEnded) {
                size_t read = std::fread(input.data() + inputHeld, 1, input.size() - inputHeld, file);
                inputHeld += static_cast<DWORD>(read);
                fileEnded = inputHeld < input.size();
            }
            if (inputHeld == 0) return false;
            header.cbSrcLength = inputHeld;
            header.cbDstLengthUsed = 0;
            DWORD flags = fileEnded ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
            if (!started) flags |= ACM_STREAMCONVERTF_START;
            started = true;
            if (acmStreamConvert(stream, &header, flags) != MMSYSERR_NOERROR) return false;
            DWORD used = std::min(header.cbSrcLengthUsed, inputHeld);
            std::copy(input.begin() + used, input.begin() + inputHeld, input.begin());
            inputHeld -= used;
            decodedBytes = header.cbDstLengthUsed;
            if (used == 0 && decodedBytes == 0) return false;  // nothing more comes of what is held
        }
        return true;
    }

    void CloseCodec() {
        if (prepared) acmStreamUnprepareHeader(stream, &header, 0);
        if (stream) acmStreamClose(stream, 0);
        prepared = false;
        stream = nullptr;
    }

    HACMSTREAM stream = nullptr;
    ACMSTREAMHEADER header = {};
    bool prepared = false;
    std::vector<BYTE> input;
    std::vector<BYTE> output;
    DWORD inputHeld = 0;  // bytes at the start of `input` not yet converted
    bool fileEnded = false;
    bool started = false;
    size_t decodedOffset = 0;  // the PCM in `output` not yet read
    size_t decodedBytes = 0;
    int64_t framesToSkip = 0;
    int64_t framesToGive = -1;  // -1: until the file ends
};

// Music at another rate than the output's is refused: the codec decodes to
// the file's own rate, and nothing here resamples.
std::unique_ptr<Mp3Stream> Mp3Stream::Open(const char* path, int sampleRate) {
    auto decoder = std::make_unique<Decoder>();
    decoder->file = std::fopen(path, "rb");
    if (!decoder->file) return nullptr;
    std::vector<unsigned char> start = ReadStart(decoder->file);
    if (!ReadMp3Layout(start.data(), start.size(), decoder->layout) || decoder->layout.sampleRate != sampleRate)
        return nullptr;
    if (!decoder->Restart()) return nullptr;
    return std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(decoder)));
}

Mp3Stream::Mp3Stream(std::unique_ptr<Decoder> decoder) : decoder(std::move(decoder)) {}

Mp3Stream::~Mp3Stream() = default;

int Mp3Stream::Read(float* samples, int frames) {
    return decoder->Read(samples, frames);
}

// The codec cannot seek: decoding starts again from the first frame and
// runs up to the frame asked for, which is exact to the sample.
void Mp3Stream::Seek(int64_t frame) {
    if (!decoder->Restart()) return;
    decoder->framesToSkip += frame;
    if (decoder->framesToGive >= 0) decoder->framesToGive = std::max<int64_t>(0, decoder->framesToGive - frame);
}
