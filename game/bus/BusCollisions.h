#pragma once
// A pickup or hazard by the road with a trigger zone; its own tag says which. When a collider
// of the bus body (a tag that contains "carbody") enters it:
//
//   - "healthpack": health + 10, the pickup sound;
//   - "fuelpack":   the pickup sound, fuel + 20 seconds;
//   - "oilbarrel":  health - 20, the explosion sound;
//
// and the prop goes away at the end of the frame. The tags are tested as substrings, all three
// in this order on the same contact; every contact reported before the prop is gone has its
// full effect, so two body colliders entering in one physics step take it twice.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>
#include <game/bus/GamemangerScript.h>
#include <game/bus/PickupSounds.h>

namespace game {

class BusCollisions : public engine::Behaviour {
public:
    engine::Ref<GamemangerScript> gameManager; // the scene's, found at start
    engine::Ref<PickupSounds> pickupSounds;    // the scene's, found at start

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void reflect(engine::FieldVisitor& v) override {
        v("gameManager", gameManager);
        v("pickupSounds", pickupSounds);
    }
};

} // namespace game
