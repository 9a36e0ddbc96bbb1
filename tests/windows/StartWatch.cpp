// Watches what a window shows from the moment it is on screen until it shows
// a picture, as a viewer sees it: the screen's pixels where the window is,
// read again and again. Prints each change of what was seen, with the time
// since the window came:
//   0.000 s: black
//   0.734 s: a picture (4711 colours)
// anything else blank is printed as its commonest colour, "colour F0F0F0".
//
// Usage: start_watch TITLE SECONDS
// Exits 0 when everything before the picture was black, 1 when something
// else showed first or no picture came within SECONDS.

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ShownPixels.h"

namespace {

using Clock = std::chrono::steady_clock;

// As few colours as this is blank; every frame of the production has thousands.
const size_t blankColours = 16;

// The window may go away while it is looked at; the calls then fail.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool IsShownWindow(Display* display, Window window, const char* title) {
    XWindowAttributes attributes;
    char* name = nullptr;
    bool found = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
                 XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name) XFree(name);
    return found;
}

Window FindShown(Display* display, Window parent, const char* title) {
    if (IsShownWindow(display, parent, title)) return parent;
    Window root, grandparent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &grandparent, &children, &count))
        for (unsigned int index = 0; index < count && !found; ++index) found = FindShown(display, children[index], title);
    if (children) XFree(children);
    return found;
}

std::string Describe(const std::vector<uint32_t>& pixels) {
    std::set<uint32_t> colours(pixels.begin(), pixels.end());
    if (colours.size() >= blankColours) return "a picture (" + std::to_string(colours.size()) + " colours)";
    std::map<uint32_t, size_t> counts;
    for (uint32_t pixel : pixels) ++counts[pixel];
    auto commonest = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    if (colours.size() == 1 && commonest->first == 0) return "black";
    char colour[32];
    std::snprintf(colour, sizeof colour, "colour %06X", commonest->first);
    return colour;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits for the window, then reads it until it shows a picture; returns the
// exit status.
int Watch(Display* display, const char* title, double limit) {
    Clock::time_point start = Clock::now();
    Window root = DefaultRootWindow(display);
    Window window = 0;
    while (!(window = FindShown(display, root, title)) && SecondsSince(start) < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!window) {
        std::printf("no window \"%s\" in %g s\n", title, limit);
        return 1;
    }
    Clock::time_point shown = Clock::now();
    bool onlyBlack = true;
    std::string last;
    while (SecondsSince(start) < limit) {
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child;
        if (!XGetWindowAttributes(display, window, &attributes) ||
            !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
            break;
        std::string seen = Describe(ShownPixels(display, root, x, y, attributes.width, attributes.height));
        if (seen != last) std::printf("%.3f s: %s\n", SecondsSince(shown), seen.c_str());
        last = seen;
        if (seen.compare(0, 9, "a picture") == 0) return onlyBlack ? 0 : 1;
        onlyBlack = onlyBlack && seen == "black";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("no picture in %g s\n", limit);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: start_watch TITLE SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "start_watch: no display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    int status = Watch(display, argv[1], std::atof(argv[2]));
    // Closed on every way out: a connection left open is a leak to the
    // sanitizer build, whose report at exit would replace this status and
    // lose what was printed.
    XCloseDisplay(display);
    return status;
}
