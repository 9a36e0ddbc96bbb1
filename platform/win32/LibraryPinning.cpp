#include "LibraryPinning.h"

#include <dlfcn.h>
#include <link.h>

// Mesa unloads its driver when the X display closes: the display opened to
// choose a window's visual closes at once, SDL's at exit, both before
// LeakSanitizer looks for leaks. The driver's globals then no longer exist,
// so the blocks they still point to look leaked, with stacks in code that is
// gone and cannot be named. Pinning the libraries as soon as an OpenGL
// window, its visual or its context has loaded them keeps those globals
// visible to the leak check, whichever libraries a machine happens to keep
// loaded otherwise; a real leak inside them is then reported with names.
// Ordinary builds unload as usual.
void PinLoadedLibraries() {
#ifdef __SANITIZE_ADDRESS__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
