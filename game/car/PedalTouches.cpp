/*
 * Reduces a step's touches to one answer, which the pedal scripts pass on to the car.
 */
#include <game/car/PedalTouches.h>

namespace game {

std::optional<bool> pedalTouches(const engine::ScreenTexture* pedal) {
    // None is not the same as released: the callers then leave the car's value alone, so slowing
    // the game does not let go of a pedal.
    if (!pedal || engine::Time::timeScale() != 1.0f) return std::nullopt;
    std::optional<bool> pressed;
    for (const engine::Touch& t : engine::Input::touches())
        if (pedal->hitTest(t.position)) pressed = t.phase != engine::TouchPhase::Ended;
    return pressed;
}

const engine::ScreenTexture* pedalElement(const engine::Component& pedal,
                                          const engine::Ref<engine::ScreenTexture>& sized) {
    if (auto* own = pedal.gameObject().getComponent<engine::ScreenTexture>()) return own;
    return sized.get();
}

} // namespace game
