#pragma once
// A walker of the scenery: it loops its default clip from the start and, once told to, slides
// to a fixed place by a fixed distance per frame. Nothing in the game calls it; its two calls are
// for animation events and interface bindings set up in the scene.

#include <engine/core/Core.h>

namespace game {

class CharacterMove : public engine::Behaviour {
public:
    engine::Vec3 targetposition{0}; // where it goes, set in the scene
    float speed = 20;               // scene units moved per frame
    int go = 0;                     // 1 while moving

    void start() override;
    void update() override;

    // Plays the default clip and sets off.
    void playanim();
    // Cross-fades to the idle clip.
    void idleanim();

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override {
        v("targetposition", targetposition);
        v("speed", speed);
        v("go", go);
    }
};

} // namespace game
