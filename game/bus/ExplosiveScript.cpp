#include <game/bus/ExplosiveScript.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/Tags.h>

namespace game {

namespace {

constexpr float kExplosionDamage = 100; // percent points

} // namespace

void ExplosiveScript::onCollisionEnter(engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(tags::kPlayer)) return;
    if (Explosiveobj) {
        engine::Object& blast =
            engine::instantiate(*Explosiveobj, transform().position(), engine::math::identity());
        // A template kept inactive out of sight still gives a live explosion.
        blast.setActive(true);
    }
    if (auto* manager = engine::findObjectOfType<GamemangerScript>())
        manager->CarDamage(kExplosionDamage);
}

} // namespace game
