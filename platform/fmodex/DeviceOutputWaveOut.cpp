#include "Output.h"

#include <Win32.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "PlaybackClock.h"

// The sound device through waveOut: 16-bit stereo PCM in a ring of three
// blocks of 1024 frames (23 ms each). A thread of ours refills each block
// as the device returns it and wakes on the device's event.

namespace {

const int queuedBlocks = 3;

class WaveOutput : public Output {
public:
    ~WaveOutput() override {
        stopping = true;
        if (event) SetEvent(event);
        if (thread.joinable()) thread.join();
        if (device) {
            waveOutReset(device);
            for (WAVEHDR& header : headers)
                if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &header, sizeof header);
            waveOutClose(device);
        }
        if (event) CloseHandle(event);
    }

    // Opens the system's default device; false when there is none.
    bool Open() {
        event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!event) return false;
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = channels;
        format.nSamplesPerSec = sampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = channels * 2;
        format.nAvgBytesPerSec = sampleRate * format.nBlockAlign;
        if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            device = nullptr;
            return false;
        }
        for (int block = 0; block < queuedBlocks; ++block) {
            pcm[block].assign(size_t(blockFrames) * channels, 0);
            WAVEHDR& header = headers[block];
            header = {};
            header.lpData = reinterpret_cast<LPSTR>(pcm[block].data());
            header.dwBufferLength = blockFrames * format.nBlockAlign;
            if (waveOutPrepareHeader(device, &header, sizeof header) != MMSYSERR_NOERROR) return false;
            header.dwFlags |= WHDR_DONE;  // free to fill
        }
        return true;
    }

    void Start(Fill fill) override {
        thread = std::thread(&WaveOutput::Run, this, std::move(fill));
    }

    // Every block of the ring is queued right after one is handed over.
    int LatencyFrames() const override { return queuedBlocks * blockFrames; }

private:
    void Run(Fill fill) {
        std::vector<float> samples(size_t(blockFrames) * channels);
        while (!stopping) {
            for (int block = 0; block < queuedBlocks && !stopping; ++block) {
                WAVEHDR& header = headers[block];
                if (!(header.dwFlags & WHDR_DONE)) continue;
                fill(samples.data(), blockFrames, PlaybackClock::Now());
                std::transform(samples.begin(), samples.end(), pcm[block].begin(), [](float sample) {
                    return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
                });
                header.dwFlags &= ~WHDR_DONE;
                waveOutWrite(device, &header, sizeof header);
            }
            WaitForSingleObject(event, 50);
        }
    }

    HWAVEOUT device = nullptr;
    HANDLE event = nullptr;
    WAVEHDR headers[queuedBlocks];
    std::vector<int16_t> pcm[queuedBlocks];
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace

std::unique_ptr<Output> OpenDeviceOutput() {
    auto output = std::make_unique<WaveOutput>();
    if (!output->Open()) return nullptr;
    return output;
}
