#pragma once
// The finish line of a level scene, on the player's vehicle: once the vehicle has passed the
// finish of the scene it is in (FinishLines.h), it starts the level manager's "LevelComplete"
// routine, which does the rest (the wait, the freeze, the unlock and the panel). It fires at
// most once per level run; with no level manager in the scene it starts nothing.
//
// The routine is owned by this component: a finish line removed before the routine's wait is
// over takes the level's completion with it.

#include <engine/core/Core.h>

#include <string>

namespace game {

class finishScript : public engine::Behaviour {
public:
    std::string levelname; // the loaded scene's name, taken on the first frame

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    bool m_fired = false;
};

} // namespace game
