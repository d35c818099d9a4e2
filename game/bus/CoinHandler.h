#pragma once
// A coin by the road with a trigger zone. The bus (an object named exactly "Bus 2") entering it
// counts one coin on `PlayerBus` through the message "coinIncrement" and takes the coin away;
// anything else leaves it.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>

namespace game {

class CoinHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Object> PlayerBus; // the object that carries the CoinController

    void onTriggerEnter(engine::Collider& other) override;

    void reflect(engine::FieldVisitor& v) override { v("PlayerBus", PlayerBus); }
};

} // namespace game
