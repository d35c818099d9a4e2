#pragma once
// The car of the car stages: the object "Bus 2" (the name the failure zones look for) with a
// box collider, a rigid body, its looping engine sound, the car model and four visible wheels.
//
// Tuning (the car model's own defaults where not listed): 1200 kg, a box of 1.8 by 0.5 by 4.2 m
// whose bottom is 0.2 m above the wheel centres, wheels 0.4 m in radius at (+-0.8, 0, +-1.4) of
// the car, `springs` 30000 (the model leaves the spring rate to the scene) and the centre of
// mass shifted by (0, -0.45, 0), down to the axles, so the car neither rocks on its springs nor
// tips in a turn.

#include <engine/core/Core.h>
#include <game/car/Direction1.h>
#include <game/car/jCar.h>

namespace content::car {

struct CarTuning {
    static constexpr float kMass = 1200;
    static constexpr float kSprings = 30000;
    static inline const engine::Vec3 kShiftCentre{0, -0.45f, 0};
    static inline const engine::Vec3 kBox{1.8f, 0.5f, 4.2f};
    static inline const engine::Vec3 kBoxCentre{0, 0.45f, 0};
    // Height of the car's origin (the wheel centres) above the ground it stands on.
    static constexpr float kRideHeight = 0.45f;
};

// The car standing on the ground at `ground`, heading `yaw` degrees about the up axis, steered
// by `steering`.
game::jCar& buildCar(engine::Scene& scene, engine::Vec3 ground, float yaw,
                     game::Direction1& steering);

} // namespace content::car
