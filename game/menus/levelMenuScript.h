#pragma once
// The car stages' stage board: twenty stages in a 3D scene, chosen by touching them. Stage 1 is
// always open; stage 2 to 20 shows as open while its stored unlock key is 1. Choosing a stage
// stores its scenery variant, plays the click and, once the click has sounded, loads the
// stage's level scene by name and hides the banner.
//
// The board finds the chosen stage by the name of the object hit ("level1" to "level20"). A
// locked stage cannot be chosen only because its clickable object sits under the stage's object
// (`level2object` ...), which the board keeps inactive while the stage is locked.

#include <engine/audio/AudioClip.h>
#include <engine/core/Core.h>
#include <engine/physics/Physics.h>

#include <array>

namespace game {

class levelMenuScript : public engine::Behaviour {
public:
    static constexpr int kStages = 20;

    engine::RaycastHit hit; // the last pointer ray's hit
    // Indexed by stage; entries 0 and 1 stay empty (stage 1 has neither).
    std::array<engine::Ref<engine::Object>, kStages + 1> levelobject; // "level2object" ...
    std::array<engine::Ref<engine::Object>, kStages + 1> kilit;       // "kilit2" ...
    engine::Ref<engine::Object> adController;
    engine::AudioClipPtr click;

    void start() override;
    void update() override;

    // The stage routines "calbekle" (stage 1) and "calbekle2" to "calbekle20".
    template <int Stage>
    engine::Routine calbekle();

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override;

private:
    void showUnlockedStages();
    void chooseTouchedStage();
    engine::Routine loadStage(int stage);
};

} // namespace game
