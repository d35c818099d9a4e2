/*
 * Slides an object to a fixed target while its clip loops, once the move message has set the state
 * that update reads.
 */
#include <engine/anim/Animation.h>
#include <game/bus/CharacterMove.h>
#include <game/data/Clips.h>

namespace game {

namespace {

constexpr int kMoving = 1;

} // namespace

void CharacterMove::describe(engine::ClassBuilder& c) {
    c.message("playanim", &CharacterMove::playanim);
    c.message("idleanim", &CharacterMove::idleanim);
}

void CharacterMove::start() {
    if (auto* anim = gameObject().getComponent<engine::Animation>()) {
        anim->wrapMode = engine::WrapMode::Loop;
        anim->play();
    }
    go = 0;
}

void CharacterMove::update() {
    // With speed 20, a target 50 units away is reached in three frames: 20, 20, then the remaining
    // 10.
    if (go == kMoving)
        transform().setPosition(
            engine::math::moveTowards(transform().position(), targetposition, speed));
}

void CharacterMove::playanim() {
    if (auto* anim = gameObject().getComponent<engine::Animation>()) anim->play();
    go = kMoving;
}

void CharacterMove::idleanim() {
    // Only the clip changes; go keeps its value.
    if (auto* anim = gameObject().getComponent<engine::Animation>()) anim->crossFade(clips::kIdle);
}

} // namespace game
