#include <engine/anim/Animation.h>
#include <game/bus/MOveCivi.h>
#include <game/data/Clips.h>
#include <game/data/Tags.h>

namespace game {

namespace {

constexpr int kWalking = 1;

} // namespace

void MOveCivi::describe(engine::ClassBuilder& c) {
    // Entry points for animation events and interface bindings made in the scene.
    c.message("playanim", &MOveCivi::playanim);
    c.message("idleanim", &MOveCivi::idleanim);
}

void MOveCivi::awake() {
    idleanim();
}

void MOveCivi::start() {
    go = 0;
}

void MOveCivi::update() {
    // The bus as findWithTag finds it, looked for again only when the engine's objects changed:
    // a level has dozens of passengers asking every frame.
    const engine::Engine& engine = gameObject().scene().engine();
    engine::Object* bus = m_bus.get(engine, [&] { return engine.findWithTag(tags::kPlayer); });
    if (bus && target.get() != bus) target = bus;
    if (target) {
        m_targetSeen = true;
        targetpos = target->transform().position();
        distancediff = transform().position() - targetpos;
        dif = glm::length(distancediff);
    }
    // A passenger sent off before any bus was there waits for one to walk to.
    if (go == kWalking && m_targetSeen)
        transform().setPosition(
            engine::math::moveTowards(transform().position(), targetpos, speed));
}

void MOveCivi::playanim() {
    if (auto* anim = gameObject().getComponent<engine::Animation>()) anim->crossFade(clips::kWalk);
    go = kWalking;
}

void MOveCivi::idleanim() {
    if (auto* anim = gameObject().getComponent<engine::Animation>()) anim->crossFade(clips::kIdle);
}

} // namespace game
