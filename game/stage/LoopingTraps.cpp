/*
 * Starts the looping animations of the trap props: each type's start passes its clip names to one
 * shared helper, which plays them on the animation of the same object.
 */
#include <engine/anim/Animation.h>
#include <game/data/Clips.h>
#include <game/stage/LoopingTraps.h>

#include <initializer_list>
#include <string_view>

namespace game {

namespace {

void loop(engine::Component& prop, std::initializer_list<std::string_view> clipNames) {
    auto* anim = prop.gameObject().getComponent<engine::Animation>();
    if (!anim) return;
    // The mode is set on the component, once for all the clips, before the first of them starts.
    anim->wrapMode = engine::WrapMode::Loop;
    for (std::string_view name : clipNames)
        anim->play(name);
}

} // namespace

void DT_01::start() {
    loop(*this, {clips::kArm, clips::kTrunk});
}

void DT_02::start() {
    loop(*this, {clips::kStake1a, clips::kStake1b});
}

void DT_03::start() {
    loop(*this, {clips::kTrunk2});
}

void DT_04::start() {
    loop(*this, {clips::kBladeCol1, clips::kBlade1});
}

void DT_05::start() {
    loop(*this, {clips::kBlade2});
}

} // namespace game
