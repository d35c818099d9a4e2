#pragma once
// The coin counter of a level run, on the object the coins report to. The count is neither
// shown nor stored.

#include <engine/core/Core.h>

namespace game {

class CoinController : public engine::Behaviour {
public:
    int Coins = 0; // coins collected in this level run

    // Also reached through the message "coinIncrement".
    void coinIncrement() { ++Coins; }

    static void describe(engine::ClassBuilder& c);
    void reflect(engine::FieldVisitor& v) override { v("Coins", Coins); }
};

} // namespace game
