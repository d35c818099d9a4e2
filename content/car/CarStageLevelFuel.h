#pragma once
// A car stage's fuel is the fuel gauge's. The level manager still runs in a car stage (it opens
// the scene frozen behind the tap-to-start overlay and completes the stage at the finish line),
// and its own fuel countdown would end the stage on the first running frame whenever "currentlevel"
// holds a number without targets (404 after the main menu's play). So, when the scene is made and
// after the manager has set its targets (it is made earlier in the scene, so it wakes first),
// this gives the manager more fuel than any stage can use: a week of game time. The manager's
// code stays as it is.

#include <engine/core/Core.h>
#include <game/bus/GamemangerScript.h>

namespace content::car {

class CarStageLevelFuel : public engine::Behaviour {
public:
    static constexpr float kFuel = 7 * 24 * 3600;

    engine::Ref<game::GamemangerScript> manager;

    void awake() override {
        if (manager) manager->BusFuelAmount = kFuel;
    }
    void reflect(engine::FieldVisitor& v) override { v("manager", manager); }
};

} // namespace content::car
