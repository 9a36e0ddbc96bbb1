#pragma once

// A visual effect of the production: renders one frame at a time in seconds.
class Effect {
public:
    virtual void Render(double time) = 0;

protected:
    ~Effect() = default;
};
