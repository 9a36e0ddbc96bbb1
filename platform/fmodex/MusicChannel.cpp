#include "MusicChannel.h"

#include <algorithm>

#include "Output.h"

namespace {

MusicChannel& Of(FMOD::Channel* channel) {
    return static_cast<MusicChannel&>(*channel);
}

}  // namespace

MusicChannel::MusicChannel(int latencyFrames) : clock(Output::sampleRate, latencyFrames) {}

void MusicChannel::Start(Mp3Stream* music, bool startPaused) {
    std::lock_guard<std::mutex> lock(mutex);
    this->music = music;
    paused = startPaused;
    stopped = false;
    MoveTo(0.0);
}

void MusicChannel::Render(float* samples, int frames, double timeMs) {
    Mp3Stream* stream;
    bool playing;
    int64_t seekTo;
    uint64_t movesBefore;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stream = music;
        playing = music && !paused && !stopped;
        seekTo = seekFrame;
        seekFrame = -1;
        movesBefore = moves;
    }
    if (stream && seekTo >= 0) stream->Seek(seekTo);
    int decoded = playing ? stream->Read(samples, frames) : 0;

    std::lock_guard<std::mutex> lock(mutex);
    // After a move during the decode the block belongs to the old place:
    // silence instead, and the held position stands.
    bool current = moves == movesBefore;
    if (!current) decoded = 0;
    std::fill(samples + decoded * Output::channels, samples + frames * Output::channels, 0.0f);
    // Past the end of the music the position runs on through silence.
    if (playing && current) clock.Take(timeMs, frames);
}

void MusicChannel::MoveTo(double positionMs) {
    clock.Hold(positionMs);
    seekFrame = static_cast<int64_t>(positionMs * Output::sampleRate / 1000.0);
    ++moves;
}

FMOD_RESULT FMOD::Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit) {
    if (!position || unit != FMOD_TIMEUNIT_MS) return FMOD_ERR_INVALID_PARAM;
    MusicChannel& channel = Of(this);
    std::lock_guard<std::mutex> lock(channel.mutex);
    // Whole milliseconds, wrapping like any 32-bit millisecond count.
    *position = static_cast<unsigned int>(static_cast<uint64_t>(channel.clock.Heard(PlaybackClock::Now())));
    return FMOD_OK;
}

FMOD_RESULT FMOD::Channel::setPosition(unsigned int position, FMOD_TIMEUNIT unit) {
    if (unit != FMOD_TIMEUNIT_MS) return FMOD_ERR_INVALID_PARAM;
    MusicChannel& channel = Of(this);
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (channel.stopped) return FMOD_ERR_INVALID_HANDLE;
    channel.MoveTo(position);
    return FMOD_OK;
}

FMOD_RESULT FMOD::Channel::setPaused(bool paused) {
    MusicChannel& channel = Of(this);
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (channel.stopped) return FMOD_ERR_INVALID_HANDLE;
    // Pausing holds the position being heard and moves decoding back to it,
    // so that playback resumes exactly where it was heard to stop.
    if (paused && !channel.paused) channel.MoveTo(channel.clock.Heard(PlaybackClock::Now()));
    channel.paused = paused;
    return FMOD_OK;
}

FMOD_RESULT FMOD::Channel::stop() {
    MusicChannel& channel = Of(this);
    std::lock_guard<std::mutex> lock(channel.mutex);
    channel.clock.Hold(channel.clock.Heard(PlaybackClock::Now()));
    channel.stopped = true;
    return FMOD_OK;
}
