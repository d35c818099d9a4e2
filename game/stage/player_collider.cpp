#include <engine/physics/CharacterController.h>
#include <engine/physics/Rigidbody.h>
#include <game/stage/player_collider.h>

namespace game {

namespace {

// Below this the character is coming down onto the body rather than walking into it.
constexpr float kDownwardLimit = -0.3f;

} // namespace

void player_collider::reflect(engine::FieldVisitor& v) {
    v("pushPower", pushPower);
}

void player_collider::onControllerColliderHit(engine::ControllerColliderHit& hit) {
    engine::Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic) return;
    if (hit.moveDirection.y < kDownwardLimit) return;
    body->setVelocity(engine::Vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * pushPower);
}

} // namespace game
