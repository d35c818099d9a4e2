#pragma once
// The global output volume: 0 silences every sound of the game. It belongs to the running
// engine, not to a scene, so it stays in force across scene loads.

#include <engine/core/Engine.h>

namespace engine {

struct AudioListener {
    static float volume() { return Engine::current().listenerVolume(); }
    static void setVolume(float v) { Engine::current().setListenerVolume(v); }
};

} // namespace engine
