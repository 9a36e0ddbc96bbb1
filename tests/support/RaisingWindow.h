#pragma once

#include <oru/Exception.h>

#include "Window.h"

// A Window whose handler raises on one message: "handler failed", file
// "tests\support\RaisingWindow", line 1.
class RaisingWindow : public Window {
public:
    explicit RaisingWindow(UINT failing) : failing(failing) {}
    HWND Handle() const { return handle; }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == failing) throw Oru::Exception("handler failed", "tests\\support\\RaisingWindow", 1);
        return Window::HandleMessage(window, message, wParam, lParam);
    }

private:
    UINT failing;
};
