/*
 * Collects key presses as window messages arrive and hands them over in one batch; the swap leaves
 * the store empty, so each press is given once.
 */
#include "PreviewWindow.h"

#include "WindowedDemo.h"

PreviewWindow::PreviewWindow() : GLWindow("preview", false, WindowedDemo::width, WindowedDemo::height, WindowedDemo::style) {}

std::vector<int> PreviewWindow::TakeKeys() {
    std::vector<int> taken;
    taken.swap(keys);
    return taken;
}

LRESULT PreviewWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message still goes on to GLWindow, so keeping a key takes nothing away from the base
    // window's own handling.
    if (message == WM_KEYDOWN) keys.push_back(static_cast<int>(wParam));
    return GLWindow::HandleMessage(window, message, wParam, lParam);
}
