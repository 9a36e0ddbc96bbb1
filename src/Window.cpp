#include "Window.h"

#include <oru/Exception.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char* const className = "Class";

// The executable's own icon, the first of its resources; the stock one when
// it carries none.
const WORD iconResource = 1;

HICON ClassIcon(HINSTANCE instance) {
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(iconResource));
    return icon ? icon : LoadIconA(nullptr, IDI_APPLICATION);
}

typedef const char*(WINAPI* GetExtensionsStringProc)();
typedef BOOL(WINAPI* SwapIntervalProc)(int interval);

// Whether a space-separated extension list holds the name as a whole word.
bool ListsExtension(const char* list, const char* name) {
    size_t length = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// One frame a display refresh, so that no frame tears, where the driver
// offers the swap interval; elsewhere the driver's own default stays.
void SwapOnRefresh() {
    auto extensions = reinterpret_cast<GetExtensionsStringProc>(wglGetProcAddress("wglGetExtensionsStringEXT"));
    const char* offered = extensions ? extensions() : nullptr;
    if (!offered || !ListsExtension(offered, "WGL_EXT_swap_control")) return;
    auto swapInterval = reinterpret_cast<SwapIntervalProc>(wglGetProcAddress("wglSwapIntervalEXT"));
    if (swapInterval) swapInterval(1);
}

// The display switched to width x height at 32 bits per pixel for a
// fullscreen window; false when the display cannot take that mode.
bool SwitchDisplayMode(int width, int height) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = 32;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

// The failure of a window procedure call, waiting for the Win32 call that
// ran the procedure to return. One thread runs every window procedure.
std::exception_ptr keptFailure;

}  // namespace

Window::Window() : open(false) {}

Window::~Window() {
    Destroy();
}

void Window::Create(const char* title, bool fullscreen, int width, int height, DWORD style) {
    instance = GetModuleHandleA(nullptr);
    this->style = style;
    this->width = width;
    this->height = height;
    this->fullscreen = fullscreen;

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = 0;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ClassIcon(instance);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Black from the first moment the window shows, before OpenGL draws.
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    if (!RegisterClassExA(&windowClass)) throw Oru::Exception("Could not register window class", "src\\Window", 44);

    HWND created;
    if (fullscreen) {
        if (!SwitchDisplayMode(width, height)) throw Oru::Exception("Could not create fullscreen window", "src\\Window", 54);
        modeWidth = width;
        modeHeight = height;
        created = CreateWindowExA(0, className, title, WS_POPUP, 0, 0, width, height, nullptr, nullptr, instance, this);
        ShowCursor(FALSE);
    } else {
        RECT rect = {0, 0, width, height};
        AdjustWindowRect(&rect, style, FALSE);
        created = CreateWindowExA(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, nullptr, instance, this);
    }
    handle = created;
    // A procedure that failed during creation leaves no window behind.
    if (keptFailure && handle) DestroyWindow(handle);
    RaiseKeptFailure();
    if (!handle) throw Oru::Exception("Could not create window", "src\\Window", 70);

    ShowWindow(handle, SW_SHOWNORMAL);
    SetForegroundWindow(handle);
    SetFocus(handle);
    RaiseKeptFailure();
    open = true;
}

// Closed before the window goes, so that its loss of the focus on the way
// changes nothing.
void Window::Destroy() {
    if (!open) return;
    open = false;
    DestroyWindow(handle);
    UnregisterClassA(className, instance);
    RaiseKeptFailure();
}

void Window::Update() {
    MSG message;
    while (PeekMessageA(&message, handle, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        RaiseKeptFailure();
    }
}

void Window::SetTitle(const char* title) {
    if (!open) return;
    SetWindowTextA(handle, title);
    RaiseKeptFailure();
}

void Window::Resize(int width, int height) {
    this->width = width;
    this->height = height;
    RECT rect = {0, 0, width, height};
    AdjustWindowRect(&rect, style, FALSE);
    MoveWindow(handle, x, y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    RaiseKeptFailure();
}

bool Window::IsOpen() const {
    return open;
}

int Window::GetWidth() const {
    return width;
}

int Window::GetHeight() const {
    return height;
}

float Window::GetAspectRatio() const {
    return static_cast<float>(width) / static_cast<float>(height);
}

bool Window::IsInFront() const {
    return open && GetForegroundWindow() == handle;
}

LRESULT Window::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOVE:
            x = static_cast<SHORT>(LOWORD(lParam));
            y = static_cast<SHORT>(HIWORD(lParam));
            return 0;
        case WM_SIZE:
            width = LOWORD(lParam);
            height = HIWORD(lParam);
            return 0;
        case WM_CLOSE:
            // A close request leaves the window open; the quit message is
            // for whoever reads the thread's queue.
            PostQuitMessage(18);
            return 0;
        case WM_ACTIVATEAPP:
            if (fullscreen && open) FollowActivation(wParam != FALSE);
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// While another program is in front (Alt+Tab, a notification that takes the
// focus), the desktop has its own mode and the window waits minimised; when
// the program comes back, so do the mode and the window. Minimised without
// taking the activation from the program the user went to. A display that
// no longer takes the mode leaves the window at the desktop's.
void Window::FollowActivation(bool active) {
    if (active) {
        SwitchDisplayMode(modeWidth, modeHeight);
        ShowWindow(handle, SW_RESTORE);
    } else {
        ShowWindow(handle, SW_SHOWMINNOACTIVE);
        ChangeDisplaySettingsA(nullptr, 0);
    }
}

// The answer that makes the creation fail, for the two creation messages;
// 0 for the others.
LRESULT CALLBACK Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return RouteMessage(window, message, wParam, lParam);
    } catch (...) {
        if (!keptFailure) keptFailure = std::current_exception();
        if (message == WM_NCCREATE) return FALSE;
        return message == WM_CREATE ? -1 : 0;
    }
}

void Window::RaiseKeptFailure() {
    if (!keptFailure) return;
    std::exception_ptr failure = keptFailure;
    keptFailure = nullptr;
    std::rethrow_exception(failure);
}

// WM_GETMINMAXINFO comes before WM_NCCREATE, while no Window is attached yet.
LRESULT Window::RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) return DefWindowProcA(window, message, wParam, lParam);
    Window* owner;
    if (message == WM_NCCREATE) {
        owner = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (owner) {
            owner->handle = window;
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        }
    } else {
        owner = reinterpret_cast<Window*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!owner) throw Oru::Exception("Window event handler invoked without a window handle", "src\\Window", 172);
    return owner->HandleMessage(window, message, wParam, lParam);
}

namespace {

// A failed step of making the context ends nothing here: the first use of
// OpenGL then fails with its own report, and stderr has told what went
// wrong before it.
void ReportContextStep(const char* failure) { std::fprintf(stderr, "OpenGL window: %s.\n", failure); }

}  // namespace

GLWindow::GLWindow(const char* title, bool fullscreen, int width, int height, DWORD style) {
    GLWindow::Create(title, fullscreen, width, height, style);
}

GLWindow::~GLWindow() {
    GLWindow::Destroy();
}

void GLWindow::Create(const char* title, bool fullscreen, int width, int height, DWORD style) {
    Window::Create(title, fullscreen, width, height, style);
    deviceContext = GetDC(handle);

    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    descriptor.cDepthBits = 24;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(deviceContext, &descriptor);
    if (format == 0) ReportContextStep("no pixel format with OpenGL was found");
    if (!SetPixelFormat(deviceContext, format, &descriptor)) ReportContextStep("the pixel format could not be set");

    renderContext = wglCreateContext(deviceContext);
    if (!renderContext) ReportContextStep("the OpenGL context could not be made");
    if (!wglMakeCurrent(deviceContext, renderContext)) ReportContextStep("the OpenGL context could not be made current");
    SwapOnRefresh();
}

void GLWindow::Destroy() {
    if (!open) return;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(renderContext);
    ReleaseDC(handle, deviceContext);
    Window::Destroy();
}

void GLWindow::Update() {
    Window::Update();
    SwapBuffers(deviceContext);
}

bool QuitRequested() {
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}
