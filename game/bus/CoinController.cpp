/*
 * Registers the coin counter's increment under the message name coins send.
 */
#include <game/bus/CoinController.h>
#include <game/data/Messages.h>

namespace game {

void CoinController::describe(engine::ClassBuilder& c) {
    c.message(std::string(messages::kCoinIncrement), &CoinController::coinIncrement);
}

} // namespace game
