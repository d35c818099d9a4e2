/*
 * Acts on the first touch that is on the button and not ending, changing picture and gear
 * together.
 */
#include <game/car/GearScript.h>

namespace game {

void GearScript::fixedUpdate() {
    if (!gear || !car) return;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Ended || !gear->hitTest(t.position)) continue;
        if (car->currentGear == 1) {
            gear->texture = backGear;
            car->currentGear = 0;
            // Leaving after one flip keeps a second finger from flipping the gear back in the same
            // step.
            return;
        }
        if (car->currentGear == 0) {
            gear->texture = frontGear;
            car->currentGear = 1;
            return;
        }
    }
}

} // namespace game
