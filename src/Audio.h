#pragma once

// The music player as the sync clock and the demo see it. Positions are in
// seconds. There is no virtual destructor: owners destroy the concrete
// player directly.
class Audio {
public:
    virtual void Update() = 0;
    virtual void Pause() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsLoaded() = 0;
    virtual bool IsPlaying() = 0;
    virtual double GetPosition() = 0;
    virtual void SetPosition(double seconds) = 0;
};
