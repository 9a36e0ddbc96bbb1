#pragma once

#include <stdexcept>

// A failure of the capture itself (output, ffmpeg, the music clock), as
// opposed to a failure of the production, which is an Oru::Exception.
class CaptureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
