#include "Output.h"

#include <Win32.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "PlaybackClock.h"

// The sound device through waveOut: 16-bit stereo PCM at 44.1 kHz.
//
// Threading and latency: one thread of ours, above normal priority, feeds
// the device from a ring of thirteen blocks of 1024 frames (23.2 ms each).
// Twelve are written to the device (279 ms) and the thirteenth is decoded
// in hand. When the device returns a block, the one in hand is written at
// once and the returned one is decoded afresh while the device still holds
// twelve. A device may return a block well after playing it: Wine returns
// each about four blocks (95 ms) after its position passed it, so of the
// twelve only some 180 ms are still to be played, and a frame loop, decoder
// or scheduler hiccup shorter than that is not heard. LatencyFrames counts
// the thirteen blocks: 13312 frames, 302 ms.
//
// The clock follows what the device says it has played (waveOutGetPosition
// in samples) wherever that is steady, and the blocks handed over where it
// is not; see Stamp. When the device stops taking blocks (one cannot be
// prepared or written, or none comes back for half a second: a Bluetooth
// headset reconnecting, a USB device unplugged), it is given back and the
// silent output takes over from where it stopped, so that the music's time
// runs on. Meanwhile the device is opened again once a second; when it
// comes back, the music is heard again from where its time has got to.

namespace {

const int ringBlocks = 13;
const int latencyFrames = ringBlocks * Output::blockFrames;
const int bytesPerFrame = Output::channels * 2;
const double stallMs = 500.0;
const DWORD reopenMs = 1000;

struct Block {
    WAVEHDR header = {};
    std::vector<int16_t> pcm = std::vector<int16_t>(size_t(Output::blockFrames) * Output::channels);
};

// One opening of the system's default device, with every block prepared,
// and what has been handed over to it.
class WaveDevice {
public:
    // A half-made device is released too.
    ~WaveDevice() { Release(); }

    // False when the device does not open.
    bool Open() {
        event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!event) return false;
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = Output::channels;
        format.nSamplesPerSec = Output::sampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = bytesPerFrame;
        format.nAvgBytesPerSec = Output::sampleRate * bytesPerFrame;
        if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            device = nullptr;
            return false;
        }
        for (Block& block : *blocks) {
            block.header.lpData = reinterpret_cast<LPSTR>(block.pcm.data());
            block.header.dwBufferLength = Output::blockFrames * bytesPerFrame;
            if (waveOutPrepareHeader(device, &block.header, sizeof block.header) != MMSYSERR_NOERROR) return false;
        }
        return true;
    }

    // Signalled whenever the device returns a block.
    HANDLE Event() const { return event; }

    bool IsDone(int index) const { return (*blocks)[index].header.dwFlags & WHDR_DONE; }

    // Fills the block from the music and converts it to 16 bits.
    void Decode(int index, const Output::Fill& fill) {
        handedOver += Output::blockFrames;
        fill(samples.data(), Output::blockFrames, Stamp());
        std::transform(samples.begin(), samples.end(), (*blocks)[index].pcm.begin(), [](float sample) {
            return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        });
    }

    bool Write(int index) {
        WAVEHDR& header = (*blocks)[index].header;
        if (waveOutWrite(device, &header, sizeof header) != MMSYSERR_NOERROR) return false;
        written += Output::blockFrames;
        return true;
    }

private:
    // The clock takes a block as heard from LatencyFrames after its stamp
    // on. Stamped with the time it is handed over, that holds when the
    // device plays at the pace it takes blocks; where the device reports
    // how much of what it was given is still to be played, the stamp moves
    // by the difference, so that the picture waits for what is heard.
    double Stamp() {
        double now = PlaybackClock::Now();
        std::optional<int64_t> played = PlayedFrames();
        if (!played) return now;
        return now + double(handedOver - *played - latencyFrames) * 1000.0 / Output::sampleRate;
    }

    // The frames the device has played since it opened, where it reports
    // them steadily: in samples, never going back, never beyond what it was
    // given, and not further behind than its queue and half a second.
    std::optional<int64_t> PlayedFrames() {
        MMTIME time = {};
        time.wType = TIME_SAMPLES;
        if (waveOutGetPosition(device, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES)
            return std::nullopt;
        int64_t played = time.u.sample;
        const int64_t furthestBehind = latencyFrames + int64_t(stallMs * Output::sampleRate / 1000.0);
        if (played < lastPlayed || played > written || written - played > furthestBehind) return std::nullopt;
        lastPlayed = played;
        return played;
    }

    // Gives the device back. If it cannot be reset it may still read the
    // blocks, so their memory is left to the process.
    void Release() {
        if (device) {
            if (waveOutReset(device) != MMSYSERR_NOERROR) {
                blocks.release();
                return;
            }
            for (Block& block : *blocks)
                if ((block.header.dwFlags & WHDR_PREPARED) &&
                    waveOutUnprepareHeader(device, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
                    blocks.release();
                    return;
                }
            // A device that does not close is the system's to clean up.
            waveOutClose(device);
        }
        if (event) CloseHandle(event);
    }

    HWAVEOUT device = nullptr;
    HANDLE event = nullptr;
    std::unique_ptr<std::array<Block, ringBlocks>> blocks = std::make_unique<std::array<Block, ringBlocks>>();
    std::vector<float> samples = std::vector<float>(size_t(Output::blockFrames) * Output::channels);
    int64_t handedOver = 0;  // frames decoded for this opening, the block in hand included
    int64_t written = 0;     // frames written to it
    int64_t lastPlayed = 0;
};

class WaveOutput : public Output {
public:
    // `wake` is an auto-reset event, the output's own from here on.
    WaveOutput(std::unique_ptr<WaveDevice> device, HANDLE wake) : device(std::move(device)), wake(wake) {}

    ~WaveOutput() override {
        stopping = true;
        SetEvent(wake);
        if (thread.joinable()) thread.join();
        device.reset();
        CloseHandle(wake);
    }

    void Start(Fill fill) override {
        thread = std::thread(&WaveOutput::Run, this, std::move(fill));
    }

    int LatencyFrames() const override { return latencyFrames; }

private:
    void Run(Fill fill) {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
        while (!stopping) {
            Play(fill);
            if (stopping) return;
            device.reset();
            KeepTimeUntilReopened(fill);
        }
    }

    // Feeds the device until it stops taking blocks or the output stops.
    void Play(const Fill& fill) {
        for (int block = 0; block < ringBlocks; ++block) device->Decode(block, fill);
        for (int block = 0; block < ringBlocks - 1; ++block)
            if (!device->Write(block)) return;
        int inHand = ringBlocks - 1;
        double lastBack = PlaybackClock::Now();
        const HANDLE events[] = {device->Event(), wake};
        while (!stopping) {
            WaitForMultipleObjects(2, events, FALSE, 100);
            // Blocks come back in the order they were written.
            for (int oldest = (inHand + 1) % ringBlocks; device->IsDone(oldest); oldest = (inHand + 1) % ringBlocks) {
                if (!device->Write(inHand)) return;
                inHand = oldest;
                device->Decode(inHand, fill);
                lastBack = PlaybackClock::Now();
            }
            if (PlaybackClock::Now() - lastBack > stallMs) return;
        }
    }

    // The silent output plays on from where the device stopped: the time
    // runs on from the last block handed over, as heard through this
    // output's latency. It stops once the device is open again, after the
    // block it is taking, and the device goes on from the block after.
    void KeepTimeUntilReopened(const Fill& fill) {
        const double shiftMs = -(LatencyFrames() - blockFrames) * 1000.0 / sampleRate;
        std::unique_ptr<Output> silent = OpenSilentOutput();
        silent->Start([fill, shiftMs](float* samples, int frames, double timeMs) { fill(samples, frames, timeMs + shiftMs); });
        while (!stopping) {
            WaitForSingleObject(wake, reopenMs);
            if (stopping) return;
            auto reopened = std::make_unique<WaveDevice>();
            if (reopened->Open()) {
                device = std::move(reopened);
                return;
            }
        }
    }

    std::unique_ptr<WaveDevice> device;  // none while the device is away
    HANDLE wake;                         // set when the output stops
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace

std::unique_ptr<Output> OpenDeviceOutput() {
    auto device = std::make_unique<WaveDevice>();
    if (!device->Open()) return nullptr;
    HANDLE wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!wake) return nullptr;
    return std::make_unique<WaveOutput>(std::move(device), wake);
}
