#include <app/autopilot/Path.h>
#include <app/autopilot/TurnRound.h>

#include <cmath>

namespace app::autopilot {

using engine::Vec3;

namespace {

// A leg is about a bus's length; at a walking pace the bus stops in a hand's width.
constexpr float kLegLength = 9;
constexpr float kTurnKmh = 7;
// Not moving on this long (seconds) into a leg: it has met something.
constexpr float kStuckInLegAfter = 1.0f;
constexpr float kStartUp = 1.5f;
// The wheels this close (share of the lock) to where the leg wants them: off it goes.
constexpr float kWheelsSet = 0.15f;

} // namespace

void TurnRound::begin(const Vec3& towards, bool left) {
    m_active = true;
    m_towards = towards;
    m_towards.y = 0;
    const float n = glm::length(m_towards);
    m_towards = n > 1e-4f ? m_towards / n : Vec3(0, 0, 1);
    m_side = left ? -1.0f : 1.0f;
    m_forward = true;
    m_legs = 0;
    m_legTime = m_stuckFor = 0;
    m_legFrom = Vec3(0);
}

void TurnRound::nextLeg(const Vec3& at) {
    m_forward = !m_forward;
    m_legFrom = at;
    m_legTime = m_stuckFor = 0;
    if (++m_legs >= kMostLegs) m_active = false;
}

ControlWish TurnRound::drive(const Vec3& forward, float speedKmh, float steering, const Vec3& at,
                             float dt) {
    ControlWish wish;
    if (!m_active) return wish;
    if (glm::dot(forward, m_towards) > std::cos(kTurnedWithin * engine::math::kDeg2Rad)) {
        m_active = false;
        return wish;
    }
    if (m_legTime == 0 && m_stuckFor == 0 && m_legs == 0 && m_legFrom == Vec3(0)) m_legFrom = at;
    // Forward on the lock one way, back on the other: the bus swings round the same way.
    wish.steer = m_forward ? m_side : -m_side;
    wish.steering = steering;
    const float moved = flatDistance(at, m_legFrom);
    // Set the wheels first, standing.
    if (moved < 0.3f && std::fabs(steering - wish.steer) > kWheelsSet) return wish;
    m_legTime += dt;
    const bool creeping = std::fabs(speedKmh) < 1;
    m_stuckFor = m_legTime > kStartUp && creeping ? m_stuckFor + dt : 0;
    if (moved > kLegLength || m_stuckFor > kStuckInLegAfter) {
        // Brake to a stand before the next leg.
        if (!creeping) {
            wish.brake = m_forward && speedKmh > 1;
            wish.gas = !m_forward && speedKmh < -1;
            return wish;
        }
        nextLeg(at);
        wish.steer = m_forward ? m_side : -m_side;
        return wish;
    }
    if (m_forward) {
        wish.gas = speedKmh < kTurnKmh - 1;
        wish.brake = speedKmh > kTurnKmh + 2;
    } else {
        // The brake pedal reverses the bus from a stand; the gas slows it backing.
        wish.brake = speedKmh > -kTurnKmh + 1;
        wish.gas = speedKmh < -kTurnKmh - 2;
    }
    return wish;
}

} // namespace app::autopilot
