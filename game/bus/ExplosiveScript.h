#pragma once
// An explosive prop by the road, solid. Each collision of the bus (an object tagged exactly
// "Player") with it copies the explosion effect to the prop's place and takes 100 health; the
// prop stays and explodes again at the next collision.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>

namespace game {

class ExplosiveScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Explosiveobj; // the explosion effect's template

    void onCollisionEnter(engine::Collision& collision) override;

    void reflect(engine::FieldVisitor& v) override { v("Explosiveobj", Explosiveobj); }
};

} // namespace game
