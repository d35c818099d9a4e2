/*
 * Swaps the wanted clip into one shared source and restarts it; without a source, nothing happens.
 */
#include <game/bus/PickupSounds.h>

namespace game {

void PickupSounds::start() {
    audSrc = gameObject().getComponent<engine::AudioSource>();
}

void PickupSounds::playFromStart(const engine::AudioClipPtr& clip) {
    if (!audSrc) return;
    audSrc->clip = clip;
    audSrc->play();
}

} // namespace game
