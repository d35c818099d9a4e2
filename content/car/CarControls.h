#pragma once
// The on-screen driving controls of a car stage, grouped under one object "RacePadel" that the
// fuel gauge and the failure panel hide: the gas pedal (bottom right), the brake pedal left of
// it, the forward/reverse toggle above the gas pedal, the steering wheel in the bottom left
// corner and the gear button above it.

#include <engine/core/Core.h>
#include <game/car/Direction1.h>
#include <game/car/jCar.h>

namespace content::car {

struct CarControls {
    engine::Object* racePadel = nullptr;
    game::Direction1* steering = nullptr;
};

// The steering wheel and the group, before the car, which reads the wheel.
CarControls buildCarControls(engine::Scene& scene);
// The pedals, the gear button and the toggle, wired to `car`.
void connectCarControls(engine::Scene& scene, const CarControls& controls, game::jCar& car);

} // namespace content::car
