/*
 * Sizes the pedal once, then copies each physics step's touch result to the car; without a result
 * the brake stays as it was.
 */
#include <game/car/BrakeScript.h>
#include <game/car/PedalTouches.h>

namespace game {

void BrakeScript::start() {
    const float w = static_cast<float>(engine::Screen::width());
    if (brakePedal) brakePedal->pixelInset = {-0.05f * w, 0, 0.15f * w, 0.1f * w};
}

void BrakeScript::fixedUpdate() {
    auto pressed = pedalTouches(pedalElement(*this, brakePedal));
    if (pressed && car) car->brakeButton = *pressed;
}

} // namespace game
