#pragma once

// The audio-library operations the engine uses, implemented on libmpg123
// (streaming MP3 decoding) and SDL2 audio output (waveOut on Windows).
// Interface version 0x00044005.
//
// One system plays one channel. Music is decoded in small blocks on the
// output's thread as it plays. Without a sound device the music plays into a
// silent output that consumes it in real time, so positions advance exactly
// as they would with one; SDL_AUDIODRIVER=dummy asks for that output.

enum FMOD_RESULT {
    FMOD_OK,
    FMOD_ERR_INVALID_PARAM,   // a null pointer, or a value or mode this layer does not offer
    FMOD_ERR_INITIALIZED,     // init called twice
    FMOD_ERR_UNINITIALIZED,   // a system call that needs init first
    FMOD_ERR_FILE_BAD,        // missing, unreadable or not MPEG audio
    FMOD_ERR_INVALID_HANDLE,  // the channel has been stopped
};

typedef unsigned int FMOD_INITFLAGS;
typedef unsigned int FMOD_MODE;
typedef unsigned int FMOD_TIMEUNIT;
typedef int FMOD_CHANNELINDEX;

const FMOD_INITFLAGS FMOD_INIT_NORMAL = 0;
const FMOD_MODE FMOD_DEFAULT = 0;
const FMOD_TIMEUNIT FMOD_TIMEUNIT_MS = 1;
const FMOD_CHANNELINDEX FMOD_CHANNEL_FREE = -1;

// Extended creation settings; this layer takes none, so only null is accepted.
struct FMOD_CREATESOUNDEXINFO;

namespace FMOD {

class Sound;
class Channel;

class System {
public:
    FMOD_RESULT getVersion(unsigned int* version);
    // One channel is played whatever maxChannels says, as long as it is at least 1.
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    // Opens an MP3 file for streaming. On failure *sound is null.
    FMOD_RESULT createStream(const char* path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* extraInfo, Sound** sound);
    // Plays the sound from its start on the system's channel, at once unless
    // paused. On failure *channel is null.
    FMOD_RESULT playSound(FMOD_CHANNELINDEX channelIndex, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT update();
    // Closes the output and frees the system with its sounds and channel.
    FMOD_RESULT release();

protected:
    System() = default;
    ~System() = default;
};

// Positions are milliseconds from the start of the music. The position is
// that of the sample being heard now; it never goes backwards on its own,
// stands still while paused, and keeps advancing in silence after the music
// ends.
class Channel {
public:
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit);
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit);
    FMOD_RESULT setPaused(bool paused);
    // Ends playback; the position stays where it stopped.
    FMOD_RESULT stop();

protected:
    Channel() = default;
    ~Channel() = default;
};

class Sound {
protected:
    Sound() = default;
    ~Sound() = default;
};

}  // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** system);
