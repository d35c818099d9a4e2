#include <game/bus/CivilionDes.h>
#include <packages/vehicle/CarController.h>

namespace game {

void CivilionDes::onTriggerEnter(engine::Collider&) {
    // Whatever it touched: neither its tag nor its name is looked at.
    if (auto* car = engine::findObjectOfType<vehicle::CarController>()) car->canControl = true;
    engine::destroy(gameObject());
}

} // namespace game
