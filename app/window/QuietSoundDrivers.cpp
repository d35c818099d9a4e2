#include <app/window/QuietSoundDrivers.h>

#include <dlfcn.h>

namespace app::window {

namespace {

// ALSA's handler type: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundDrivers() {
    // SDL loads ALSA at run time, so the game does not link it either: loading it here gives
    // the very instance SDL will use, whose error handler is process-wide. The library stays
    // loaded, as SDL keeps it loaded too.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
}

} // namespace app::window
