/*
 * Switches off the particle renderers of the tagged markers once, at start, passing over markers
 * without an emitter or a renderer.
 */
#include <engine/render/ParticleEmitter.h>
#include <game/bus/ByeByePDs.h>
#include <game/data/Tags.h>

namespace game {

void ByeByePDs::start() {
    for (engine::Object* marker : engine::findGameObjectsWithTag(tags::kRouteMarker)) {
        auto* emitter = marker->getComponent<engine::ParticleEmitter>();
        if (!emitter) continue;
        if (auto* renderer = emitter->renderer()) renderer->setEnabled(false);
    }
}

} // namespace game
