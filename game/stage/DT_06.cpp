/*
 * Each trigger entry looks the spikes up afresh by tag, then plays their clip; no reference is
 * kept between entries.
 */
#include <engine/anim/Animation.h>
#include <game/data/Clips.h>
#include <game/data/Tags.h>
#include <game/stage/DT_06.h>

namespace game {

void DT_06::onTriggerEnter(engine::Collider&) {
    engine::Object* spikes = engine::findWithTag(tags::kSpikes);
    if (!spikes) return;
    if (auto* anim = spikes->getComponent<engine::Animation>()) anim->play(clips::kSpikes);
}

} // namespace game
