/*
 * Streams one music file through FMOD and offers it as an Audio clock in seconds. The constructor
 * prepares the library, StartStream supplies the channel, and the other controls act on that
 * channel, doing nothing while it is null.
 */
#include "FmodAudio.h"

#include <cmath>
#include <cstdint>

#include <oru/Exception.h>

namespace {

const unsigned int expectedVersion = 0x00044005;

// Truncates toward zero into the library's unsigned 32-bit milliseconds;
// negative times become 0 and times past its range its largest value.
unsigned int WholeMilliseconds(double seconds) {
    // 1.2345 seconds becomes 1234.5 and then 1234.
    double milliseconds = std::trunc(seconds * 1000.0);
    // Written as a negated comparison so that NaN also gives 0.
    if (!(milliseconds > 0.0)) return 0;
    if (milliseconds >= 4294967295.0) return UINT32_MAX;
    return static_cast<unsigned int>(milliseconds);
}

}  // namespace

FmodAudio::FmodAudio() : system(nullptr), channel(nullptr), sound(nullptr), playing(false) {
    FMOD_System_Create(&system);
    unsigned int version = 0;
    system->getVersion(&version);
    if (version != expectedVersion) {
        // A constructor that throws gets no destructor call, so the system is released here.
        system->release();
        throw Oru::Exception("Incorrect version of FMOD", "src\\FmodAudio", 10);
    }
    // One channel is enough for one stream.
    system->init(1, FMOD_INIT_NORMAL, nullptr);
}

FmodAudio::~FmodAudio() {
    system->release();
}

void FmodAudio::StartStream(const char* path) {
    system->createStream(path, FMOD_DEFAULT, nullptr, &sound);
    system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel);
    playing = true;
}

// FMOD expects this call regularly while the program runs.
void FmodAudio::Update() {
    system->update();
}

void FmodAudio::Pause() {
    if (!channel) return;
    channel->setPaused(true);
    playing = false;
}

void FmodAudio::Play() {
    if (!channel) return;
    channel->setPaused(false);
    playing = true;
}

void FmodAudio::Stop() {
    if (channel) channel->stop();
}

// The channel is null until StartStream has obtained one.
bool FmodAudio::IsLoaded() {
    return channel != nullptr;
}

bool FmodAudio::IsPlaying() {
    return playing;
}

// A failed position query reads as 0.
double FmodAudio::GetPosition() {
    if (!channel) return 0.0;
    unsigned int milliseconds = 0;
    channel->getPosition(&milliseconds, FMOD_TIMEUNIT_MS);
    return milliseconds / 1000.0;
}

void FmodAudio::SetPosition(double seconds) {
    if (channel) channel->setPosition(WholeMilliseconds(seconds), FMOD_TIMEUNIT_MS);
}
