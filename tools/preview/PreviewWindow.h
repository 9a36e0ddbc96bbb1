#pragma once

#include <vector>

#include "Window.h"

// The preview's ordinary 1280 x 720 window, which keeps the keys pressed in
// it, held keys repeating, until the preview takes them.
class PreviewWindow : public GLWindow {
public:
    PreviewWindow();

    // The virtual-key codes pressed since the last call, oldest first.
    std::vector<int> TakeKeys();

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<int> keys;
};
