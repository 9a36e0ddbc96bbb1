// Asks the top-level X window with the given title to close, the way a
// window manager does for its close button: a WM_DELETE_WINDOW message.
// Given a process id as well, only a window of that process will do.
// Exits 0 when the request was sent, 1 when no such window exists.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The process that owns the window, as its _NET_WM_PID says; 0 when unknown.
long ProcessOf(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    long process = 0;
    Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        if (format == 32 && count == 1) process = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return process;
}

// Windows can go away while the tree is walked; the calls on them then fail
// and the walk goes on.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// process 0 accepts a window of any process.
Window FindByTitle(Display* display, Window window, const char* title, long process) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        bool match = std::strcmp(name, title) == 0 && (process == 0 || ProcessOf(display, window) == process);
        XFree(name);
        if (match) return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i], title, process);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: close-request TITLE [PID]\n");
        return 2;
    }
    long process = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetErrorHandler(IgnoreError);
    Window window = FindByTitle(display, DefaultRootWindow(display), argv[1], process);
    if (!window) {
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
