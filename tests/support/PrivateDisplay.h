#pragma once

#include <string>

// A virtual X server of one test's own, as large as the production's
// screen. Keys, keyboard focus and fullscreen windows are shared by
// everything on a display: a key a test sends to its demo goes to whichever
// window has the focus when the server handles it, which on a shared
// display may be another test's demo. Tests that press keys or read the
// screen run their programs here instead.
class PrivateDisplay {
public:
    // The root window's colour: X's own, or white, so that whatever a window
    // lets through of what lies beneath it shows.
    enum class Root { Default, White };

    // Starts the server and waits until it takes connections.
    explicit PrivateDisplay(Root root = Root::Default);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The value for DISPLAY, ":N"; empty when the server did not start.
    const std::string& Name() const { return name; }

private:
    int server = -1;
    std::string name;
};
