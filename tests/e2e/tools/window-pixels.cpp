// Reads what an X window shows: prints its title on stdout and writes its
// pixels to a binary PPM picture (P6, 8 bits a channel, top row first).
// Exits 0 when done, 1 when the window or the file cannot be read or written.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The window may go away while it is read; the calls then fail.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool WritePpm(XImage* image, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, sizeof rgb, file);
        }
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window-pixels WINDOW-ID FILE.ppm\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetErrorHandler(IgnoreError);

    int status = 1;
    XWindowAttributes attributes;
    char* title = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && XFetchName(display, window, &title) && title) {
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image && WritePpm(image, argv[2])) {
            std::printf("%s\n", title);
            status = 0;
        }
        if (image) XDestroyImage(image);
    }
    if (title) XFree(title);
    XCloseDisplay(display);
    return status;
}
