#include <game/bus/CoinHandler.h>
#include <game/data/Messages.h>
#include <game/data/ObjectNames.h>

namespace game {

void CoinHandler::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != names::kPlayerVehicle) return;
    // No counter there: the coin goes all the same.
    if (PlayerBus) PlayerBus->sendMessage(messages::kCoinIncrement);
    engine::destroy(gameObject());
    engine::Debug::log("Bus is in Contact with Coins");
}

} // namespace game
