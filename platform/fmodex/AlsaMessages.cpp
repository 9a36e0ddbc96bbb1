#include "AlsaMessages.h"

#include <dlfcn.h>

namespace {

// ALSA's error handler type, declared here so that ALSA's headers are not
// needed: SDL loads the library, we only change what it prints.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Discard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Does nothing where ALSA is not loaded: then it cannot print either.
void QuietAlsaMessages() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(Discard);
    dlclose(alsa);
}
