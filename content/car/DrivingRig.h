#pragma once
// Which vehicle the player drives in the level scenes: the bus, or the car of the car stages.
//
// The level scenes are shared: the bus levels of level selection and the car stages of the
// stage board load the same ten scenes by index or by name. The way in decides the rig. The
// stage board's scene carries a SetsDrivingRig that chooses the car, level selection's one that
// chooses the bus again; a level scene reads the choice while it is being built, before either
// rig's objects exist, and builds only that rig. The choice lives for the run of the game and is
// never stored: a fresh start drives the bus, and so does a level scene opened any other way
// (the runner's --scene, a test) until the board has been shown. Replaying a level or stage
// keeps the rig; going home keeps it too, until the player next picks a way in.

#include <engine/core/Core.h>

namespace content {

enum class DrivingRig { Bus, Car };

DrivingRig drivingRig();
void setDrivingRig(DrivingRig rig);

// Chooses the rig when its scene is made, before the first frame of any component.
class SetsDrivingRig : public engine::Behaviour {
public:
    bool car = false; // the car of the car stages; else the bus

    void awake() override { setDrivingRig(car ? DrivingRig::Car : DrivingRig::Bus); }
    void reflect(engine::FieldVisitor& v) override { v("car", car); }
};

// An object "drivingRig" in `scene` that chooses `rig`.
void addDrivingRigChoice(engine::Scene& scene, DrivingRig rig);

} // namespace content
