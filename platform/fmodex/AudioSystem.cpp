/*
 * Puts the FMOD system calls onto one output, one channel and a list of opened streams, all owned
 * by a single heap object. Creating the system opens nothing; init opens the output and starts its
 * thread, which pulls samples from the channel. Streams can be opened and played only after that,
 * and release ends everything.
 */
#include <memory>
#include <vector>

#include "FmodEx.h"
#include "Mp3Stream.h"
#include "MusicChannel.h"
#include "Output.h"

namespace {

const unsigned int interfaceVersion = 0x00044005;

class AudioSystem : public FMOD::System {
public:
    ~AudioSystem() {
        // The output's thread renders the channel, so it stops first.
        output.reset();
    }

    std::unique_ptr<Output> output;  // none until init
    std::unique_ptr<MusicChannel> channel;
    std::vector<std::unique_ptr<Mp3Stream>> sounds;
};

// The cast is unchecked; it holds because FMOD_System_Create makes an AudioSystem and System's
// constructor is protected.
AudioSystem& Of(FMOD::System* system) {
    return static_cast<AudioSystem&>(*system);
}

}  // namespace

FMOD_RESULT FMOD_System_Create(FMOD::System** system) {
    if (!system) return FMOD_ERR_INVALID_PARAM;
    *system = new AudioSystem;
    return FMOD_OK;
}

FMOD_RESULT FMOD::System::getVersion(unsigned int* version) {
    if (!version) return FMOD_ERR_INVALID_PARAM;
    *version = interfaceVersion;
    return FMOD_OK;
}

FMOD_RESULT FMOD::System::init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData) {
    AudioSystem& system = Of(this);
    // An existing output marks the system as initialized, here and in the other calls.
    if (system.output) return FMOD_ERR_INITIALIZED;
    if (maxChannels < 1 || flags != FMOD_INIT_NORMAL || extraDriverData) return FMOD_ERR_INVALID_PARAM;
    system.output = Output::Open();
    system.channel = std::make_unique<MusicChannel>(system.output->LatencyFrames());
    // The channel must exist before Start, since the output's thread may call Render at once
    // through this plain pointer.
    MusicChannel* channel = system.channel.get();
    system.output->Start([channel](float* samples, int frames, double timeMs) { channel->Render(samples, frames, timeMs); });
    return FMOD_OK;
}

FMOD_RESULT FMOD::System::createStream(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* extraInfo, Sound** sound) {
    if (!sound) return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    AudioSystem& system = Of(this);
    if (!system.output) return FMOD_ERR_UNINITIALIZED;
    if (!path || mode != FMOD_DEFAULT || extraInfo) return FMOD_ERR_INVALID_PARAM;
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::Open(path, Output::sampleRate);
    if (!stream) return FMOD_ERR_FILE_BAD;
    *sound = stream.get();
    // The system keeps each stream until release, so the caller's pointer is borrowed.
    system.sounds.push_back(std::move(stream));
    return FMOD_OK;
}

FMOD_RESULT FMOD::System::playSound(FMOD_CHANNELINDEX channelIndex, Sound* sound, bool paused, Channel** channel) {
    if (!channel) return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    AudioSystem& system = Of(this);
    if (!system.output) return FMOD_ERR_UNINITIALIZED;
    // FMOD_CHANNEL_FREE (-1) and 0 both mean the one channel; 1 is refused, even if init was given
    // maxChannels 32.
    if (!sound || (channelIndex != FMOD_CHANNEL_FREE && channelIndex != 0)) return FMOD_ERR_INVALID_PARAM;
    system.channel->Start(static_cast<Mp3Stream*>(sound), paused);
    *channel = system.channel.get();
    return FMOD_OK;
}

// Decoding runs on the output's thread as blocks are needed, so the
// per-frame servicing has nothing left to do.
FMOD_RESULT FMOD::System::update() {
    return Of(this).output ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT FMOD::System::release() {
    // Deletes as AudioSystem because System's destructor is protected and not virtual. Sound and
    // channel pointers handed out earlier dangle afterwards.
    delete &Of(this);
    return FMOD_OK;
}
