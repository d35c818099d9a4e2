/*
 * Hands its own object to the coins found at waking, none made later.
 */
#include <content/scenes/CoinBusLink.h>
#include <game/bus/CoinHandler.h>

namespace content {

void CoinBusLink::awake() {
    for (game::CoinHandler* coin : engine::findObjectsOfType<game::CoinHandler>())
        coin->PlayerBus = &gameObject();
}

} // namespace content
