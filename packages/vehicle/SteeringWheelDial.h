#pragma once
// The on-screen steering wheel as a finger turns it: a pointer that presses the wheel grabs
// it, and from then on the wheel turns as far round its centre as the pointer goes, clockwise
// to the right, until the pointer lets go, wherever it wanders meanwhile. Let go, the wheel
// springs back to the middle.

#include <packages/vehicle/ScreenPointers.h>

#include <optional>
#include <vector>

namespace vehicle {

class SteeringWheelDial {
public:
    // `wheel` is the wheel's interface element; `maxAngle` how far it turns either way and
    // `returnRate` how fast it comes back (degrees, degrees per second).
    void step(const std::vector<ScreenPointer>& pointers, const engine::Object& wheel,
              float maxAngle, float returnRate, float dt);
    void release();

    // Degrees, positive clockwise (to the right).
    float angle() const { return m_angle; }
    bool held() const { return m_pointer.has_value(); }

private:
    std::optional<int> m_pointer;
    float m_lastBearing = 0; // degrees, of the grabbing pointer round the centre
    float m_angle = 0;
};

} // namespace vehicle
