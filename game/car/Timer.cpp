#include <game/car/Timer.h>
#include <game/menus/Show.h>

#include <cmath>

namespace game {

void Timer::reflect(engine::FieldVisitor& v) {
    v("slider", slider);
    v("fuelValue", fuelValue);
    v("temTime", temTime);
    v("timeToDec", timeToDec);
    v("gameOverPanel", gameOverPanel);
    v("RacingPadel", RacingPadel);
}

void Timer::start() {
    // Whatever the scene gave them: every stage starts with a full tank.
    fuelValue = 100;
    temTime = 0;
    timeToDec = 2;
}

void Timer::update() {
    if (temTime < timeToDec) {
        temTime += engine::Time::deltaTime();
    } else {
        fuelValue -= 0.5f;
        temTime = 0;
        if (slider) slider->setValue(fuelValue / 100);
    }
    // Empty means 0 and -0.5; the game runs on at 0.9, so the fuel keeps falling past them.
    if (std::ceil(fuelValue) == 0) {
        show(gameOverPanel, true);
        show(RacingPadel, false);
        engine::Time::setTimeScale(0.9f);
    }
}

} // namespace game
