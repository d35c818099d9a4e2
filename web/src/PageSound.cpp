// The browser's sound goes through the page (SDL2's Web Audio driver): there are no system
// sound drivers to quiet, and the page's runtime loads no libraries.

#include <app/window/QuietSoundDrivers.h>

namespace app::window {

void quietSoundDrivers() {}

} // namespace app::window
