#pragma once

#include <FmodEx.h>

#include "Audio.h"

// Plays one streamed music file on the audio library's single channel.
class FmodAudio : public Audio {
public:
    // Throws Oru::Exception when the library is not the expected version.
    FmodAudio();
    ~FmodAudio();
    FmodAudio(const FmodAudio&) = delete;
    FmodAudio& operator=(const FmodAudio&) = delete;

    // Opens the file as a stream and plays it at once. When the file cannot
    // be played there is no channel, and IsLoaded stays false.
    void StartStream(const char* path);

    void Update() override;
    void Pause() override;
    void Play() override;
    void Stop() override;
    bool IsLoaded() override;
    // The play state this object last set; not read back from the library.
    bool IsPlaying() override;
    double GetPosition() override;
    void SetPosition(double seconds) override;

private:
    FMOD::System* system;
    FMOD::Channel* channel;
    FMOD::Sound* sound;
    bool playing;
};
