#pragma once
// Turning the bus round where the road is too narrow for it to turn in one go: at a dead end,
// or where the way to the stop lies behind it. Forward on a full lock one way, back on a full
// lock the other, and again, until it faces the way it wants to go. Each leg ends after a
// bus's length or as soon as the bus meets something (a kerb, a wall); the wheels are turned
// before the bus moves, as a driver turns them at a stand.

#include <app/autopilot/DriverHands.h>
#include <engine/math/Math.h>

namespace app::autopilot {

class TurnRound {
public:
    // Sets out to face `towards` (horizontal), turning to the left (`left`) or the right.
    void begin(const engine::Vec3& towards, bool left);
    bool active() const { return m_active; }
    void stop() { m_active = false; }

    // The controls for this frame, from the bus's heading (unit, horizontal), its speed (km/h,
    // negative backwards), how far its front wheels are turned (-1 .. 1 of the lock) and
    // where it is. Ends itself once the bus faces the way wanted, or after too many legs.
    ControlWish drive(const engine::Vec3& forward, float speedKmh, float steering,
                      const engine::Vec3& at, float dt);

private:
    void nextLeg(const engine::Vec3& at);

    bool m_active = false;
    engine::Vec3 m_towards{0, 0, 1};
    float m_side = -1;         // the lock driving forward: -1 left, 1 right
    bool m_forward = true;     // the leg being driven
    engine::Vec3 m_legFrom{0}; // where the leg began
    float m_stuckFor = 0;      // seconds the leg has not moved on
    float m_legTime = 0;       // seconds into the leg
    int m_legs = 0;
};

// Facing within this angle (degrees) of the way wanted, the turn is done.
inline constexpr float kTurnedWithin = 35;
// The most legs a turn takes before the driver gives up on it and plans again.
inline constexpr int kMostLegs = 9;

} // namespace app::autopilot
