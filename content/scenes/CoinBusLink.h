#pragma once
// Points every coin of the scene at the bus it is on. The coins of a level scene are built
// before there is a bus to refer to: the spawner copies the bus from an inactive template when
// the player taps to start (and again on a respawn). This component, on the template's root
// beside the coin counter, wakes with each copy and sets every coin's `PlayerBus` to that
// copy, so the coins' "coinIncrement" always reaches the counter of the bus being driven.

#include <engine/core/Core.h>

namespace content {

class CoinBusLink : public engine::Behaviour {
public:
    void awake() override;
};

} // namespace content
