#pragma once
// The rigid-body pusher, beside a character controller: a loose body the character walks into
// is sent off along the character's horizontal direction of movement at `pushPower` times it,
// its own velocity replaced. Kinematic bodies, static colliders and bodies the character comes
// down onto (movement mostly downward) are left alone.

#include <engine/core/Core.h>

namespace game {

class player_collider : public engine::Behaviour {
public:
    float pushPower = 2; // metres per second per unit of the horizontal movement direction

    void onControllerColliderHit(engine::ControllerColliderHit& hit) override;
    void reflect(engine::FieldVisitor& v) override;
};

} // namespace game
