#pragma once
// Moves every playing source on once a frame. The window's mixer reads the sources' voices
// and the listener volume to make the actual sound.

#include <engine/core/System.h>

namespace engine {

class AudioSystem final : public System {
public:
    void lateFrame() override;
};

} // namespace engine
