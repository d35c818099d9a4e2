/*
 * Forwards to the current engine's store, looked up afresh on every call.
 */
#include <engine/core/Engine.h>
#include <engine/prefs/Prefs.h>

namespace engine {

int Prefs::getInt(std::string_view key, int defaultValue) {
    return Engine::current().prefs().getInt(key, defaultValue);
}

// getInt sees the new value before any flush.
void Prefs::setInt(std::string_view key, int value) {
    Engine::current().prefs().setInt(key, value);
}

} // namespace engine
