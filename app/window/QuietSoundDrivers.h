#pragma once
// Sound drivers that talk to the terminal themselves. Without a sound card, ALSA prints a
// line for every step of its configuration that fails (eight at each start) before SDL even
// reports that no device opened. The game says once that sound is off; the driver's own lines
// tell a player nothing more.

namespace app::window {

// Sends ALSA's error messages nowhere. Call before SDL's audio starts; harmless where ALSA
// is not installed.
void quietSoundDrivers();

} // namespace app::window
