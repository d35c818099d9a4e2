#include <game/car/GasScript.h>
#include <game/car/PedalTouches.h>

namespace game {

void GasScript::start() {
    const float w = static_cast<float>(engine::Screen::width());
    // Both sides follow the screen width, so the pedal keeps its shape on every screen.
    if (gasPedal) gasPedal->pixelInset = {0, 0, 0.15f * w, 0.18f * w};
}

void GasScript::fixedUpdate() {
    auto pressed = pedalTouches(pedalElement(*this, gasPedal));
    if (pressed && car) car->speed = *pressed ? 1.0f : 0.0f;
}

} // namespace game
