#pragma once
// The fall zone below a level's roads. The bus falling into it (the object tagged exactly
// "PlyerBus") ends the run whatever its health: health -1, which starts the level manager's
// game-over routine, and the rest of the run, fuel included, at 0.9 of normal speed.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>

namespace game {

class BusFalldown : public engine::Behaviour {
public:
    // The game time scale of a run that has fallen.
    static constexpr float kFallTimeScale = 0.9f;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
