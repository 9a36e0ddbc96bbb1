// A stereo signal as two channels of samples, and the bus that parts of
// the song are mixed into.
#pragma once

#include <vector>

struct StereoBuffer {
    explicit StereoBuffer(int length) : left(length, 0.0f), right(length, 0.0f) {}

    int Length() const { return static_cast<int>(left.size()); }

    // Adds one sample pair; positions outside the buffer are dropped.
    void Add(int at, double l, double r) {
        if (at < 0 || at >= Length()) return;
        left[at] += static_cast<float>(l);
        right[at] += static_cast<float>(r);
    }

    // Adds a mono sample at a stereo position: pan -1 is left, 0 centre, 1 right.
    void AddPanned(int at, double value, double pan) {
        Add(at, value * (pan > 0 ? 1 - pan : 1), value * (pan < 0 ? 1 + pan : 1));
    }

    void Mix(const StereoBuffer& other, double gain) {
        for (int i = 0; i < Length() && i < other.Length(); ++i) {
            left[i] += static_cast<float>(other.left[i] * gain);
            right[i] += static_cast<float>(other.right[i] * gain);
        }
    }

    std::vector<float> left, right;
};
