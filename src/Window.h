#pragma once

#include "Win32.h"

// One top-level window of the class "Class", optionally fullscreen. Only one
// window can exist at a time, since Create registers the class and Destroy
// unregisters it.
class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Makes the window visible and focused; throws Oru::Exception.
    virtual void Create(const char* title, bool fullscreen, int width, int height, DWORD style);
    // Destroys the window and unregisters the class; nothing unless open.
    virtual void Destroy();
    // Takes every message pending for this window and dispatches it.
    virtual void Update();
    virtual void SetTitle(const char* title);
    // Stores the client size and moves the window to fit it, open or not.
    virtual void Resize(int width, int height);
    virtual bool IsOpen() const;
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual float GetAspectRatio() const;
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Whether the window is open and in front of every other program's:
    // the keyboard is the user's for it.
    bool IsInFront() const;

    // The window procedure of the class: hands each message to the Window
    // that created the window. A failure is kept instead of thrown, since an
    // exception must not unwind through the system's frames that called the
    // procedure; RaiseKeptFailure throws it once that call has returned.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Throws the failure the window procedure kept, if any, and forgets it.
    static void RaiseKeptFailure();

protected:
    // Hands the message to the Window attached to the window; throws when
    // there is none.
    static LRESULT RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A fullscreen window's answer to WM_ACTIVATEAPP.
    void FollowActivation(bool active);

    bool open;
    HWND handle = nullptr;
    HINSTANCE instance = nullptr;
    int x = 0;  // client area's top-left in screen coordinates, from WM_MOVE
    int y = 0;
    int width = 0;  // client area, from Create or Resize, then from WM_SIZE
    int height = 0;
    DWORD style = 0;
    bool fullscreen = false;
    int modeWidth = 0;  // the display mode a fullscreen window switched to
    int modeHeight = 0;
};

// A Window with an OpenGL context current on the creating thread from
// creation until destruction.
class GLWindow : public Window {
public:
    GLWindow(const char* title, bool fullscreen, int width, int height, DWORD style);
    ~GLWindow();

    void Create(const char* title, bool fullscreen, int width, int height, DWORD style) override;
    // Leaves no context current, then destroys the window; nothing unless open.
    void Destroy() override;
    // Dispatches the pending messages, then shows the back buffer.
    void Update() override;

protected:
    HDC deviceContext = nullptr;
    HGLRC renderContext = nullptr;
};

// Whether a close request has posted the quit message, which then stays
// queued: a frame loop ends when this turns true.
bool QuitRequested();
