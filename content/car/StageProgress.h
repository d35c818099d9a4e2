#pragma once
// Opens the next car stage when one is completed. The stage is known from the level scene it
// plays in and the scenery variant the stage board stored ("StartLevels"), read when the scene
// is made: stage N of the board plays scene ((N - 1) mod 10) + 1 with its own variant. When the
// level manager shows its level-complete panel (the finish line reached, the wait over), this
// stores 1 under the next stage's key ("sahne" followed by N + 1) once, for stages 1 to 19; the
// board then shows that stage open. A scene and variant that no stage plays store nothing.

#include <engine/core/Core.h>
#include <game/bus/GamemangerScript.h>

namespace content::car {

class StageProgress : public engine::Behaviour {
public:
    engine::Ref<game::GamemangerScript> manager; // its level-complete panel tells

    void awake() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override {
        v("manager", manager);
        v("stage", m_stage);
    }

    int stage() const { return m_stage; } // 0 when no stage plays here

private:
    int m_stage = 0;
    bool m_stored = false;
};

// The stage (1 to 20) that plays `scene` ("scene1" to "scene10") with scenery `variant`, or 0.
int stagePlaying(std::string_view scene, int variant);

} // namespace content::car
