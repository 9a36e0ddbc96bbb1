#include "Output.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "AlsaMessages.h"
#include "PlaybackClock.h"

namespace {

class DeviceOutput : public Output {
public:
    // Takes a reference on SDL's audio subsystem; Open then opens the device.
    DeviceOutput() = default;

    ~DeviceOutput() override {
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the default device, paused, for our sample format; SDL converts
    // if the device wants another.
    bool Open() {
        SDL_AudioSpec wanted{};
        wanted.freq = sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = channels;
        wanted.samples = blockFrames;
        wanted.callback = Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) return false;
        deviceFrames = obtained.samples;
        return true;
    }

    void Start(Fill fill) override {
        this->fill = std::move(fill);
        SDL_PauseAudioDevice(device, 0);
    }

    // The block being filled waits behind the one the device is playing.
    int LatencyFrames() const override { return 2 * deviceFrames; }

private:
    static void Callback(void* output, Uint8* stream, int bytes) {
        int frames = bytes / int(channels * sizeof(float));
        static_cast<DeviceOutput*>(output)->fill(reinterpret_cast<float*>(stream), frames, PlaybackClock::Now());
    }

    SDL_AudioDeviceID device = 0;
    int deviceFrames = 0;
    Fill fill;
};

}  // namespace

std::unique_ptr<Output> OpenDeviceOutput() {
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto output = std::make_unique<DeviceOutput>();
    // SDL's own dummy driver sleeps in whole milliseconds and drifts from
    // real time; the silent output keeps time exactly instead.
    if (std::strcmp(SDL_GetCurrentAudioDriver(), "dummy") == 0 || !output->Open()) return nullptr;
    return output;
}
