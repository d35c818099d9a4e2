#pragma once
// The boarding trigger of a walking passenger. At the first touch of anything (the bus, but
// also a kerb or another passenger on the way) the player gets the driving control back and
// the passenger is removed. A waiting passenger's trigger must therefore touch nothing.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>

namespace game {

class CivilionDes : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
