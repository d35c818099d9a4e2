#include <game/bus/BusFalldown.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/Tags.h>

namespace game {

namespace {

constexpr float kFallenHealth = -1;

} // namespace

void BusFalldown::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tags::kPlayerBus)) return;
    engine::Debug::log(fmt::format("Bus Move Down{}", engine::Time::timeScale()));
    if (auto* manager = engine::findObjectOfType<GamemangerScript>()) {
        manager->carHealth = kFallenHealth;
        // No damage: the health stays at -1 and the game-over routine starts.
        manager->CarDamage(0);
    }
    engine::Time::setTimeScale(kFallTimeScale);
}

} // namespace game
