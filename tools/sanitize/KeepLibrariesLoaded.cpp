// Linked into every program of the sanitizer build (and only there): libraries are never
// unloaded. The GL driver keeps some of what it allocates until the process ends, and the leak
// sanitizer's report at exit can only tell whose an allocation is, and leave the driver's own
// out (lsan-suppressions.txt names the libraries), while the library that made it is still
// loaded; the GL front ends unload the driver when the game closes its window.
#include <dlfcn.h>

extern "C" int dlclose(void* handle) noexcept {
    (void)handle;
    return 0;
}
