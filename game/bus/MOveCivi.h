#pragma once
// A passenger waiting at a stop. It stands idle and keeps its distance to the bus (the object
// tagged "Player") up to date every frame, for its stop to read; once told to walk it goes in
// a straight line to where the bus is, following it if it moves, until its boarding trigger
// (CivilionDes) touches something.
//
// The walk is a fixed distance per frame, not per second: it goes on while the game is frozen
// (a completed level, a pause), where the walk clip itself holds still.

#include <engine/core/Core.h>
#include <engine/core/KeptLookup.h>

namespace game {

class MOveCivi : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target; // the bus: the first object tagged "Player"
    engine::Vec3 targetpos{0};          // the target's position, copied every frame
    int go = 0;                         // 1 while walking; anything else: standing
    float speed = 0.005f;               // scene units walked per frame
    engine::Vec3 distancediff{0};       // own position minus targetpos
    float dif = 0;                      // distance to the bus, in scene units

    void awake() override;
    void start() override;
    void update() override;

    // Cross-fades to the walk clip and sets off towards the bus.
    void playanim();
    // Cross-fades to the idle clip.
    void idleanim();

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override {
        v("target", target);
        v("targetpos", targetpos);
        v("go", go);
        v("speed", speed);
        v("distancediff", distancediff);
        v("dif", dif);
    }

private:
    // Whether the bus has been seen at all: before that there is nowhere to walk to.
    bool m_targetSeen = false;
    // The first object tagged "Player", looked for again only when the engine's objects change.
    engine::KeptLookup<engine::Object*> m_bus;
};

} // namespace game
