#pragma once
// A car of the road traffic. It drives along the lanes of its network at each lane's speed,
// keeps a standing gap behind whatever is ahead on its way (other traffic, the player's bus),
// waits at lights that are not green, and at a lane's end goes on into one of that lane's
// `next` lanes, drawn from its own seed, so a level's traffic runs the same way every time. A
// lane that leads nowhere is a dead end: the car waits at its end until the start of a lane
// that nothing leads into is clear, and comes back into the level there.
//
// Its object is a kinematic body (a Rigidbody with isKinematic and its colliders): moved along
// the lanes, it is solid to the bus, which stops against it rather than pushing it. The car
// carries no tag of its own, so nothing of the game takes it for the player's bus.
//
// The cars of one network are moved together, once per physics step, by the TrafficFlow on
// the network's object, which the first car to start adds.

#include <engine/core/Core.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/detail/RouteFacts.h>

#include <array>
#include <cstdint>
#include <span>

namespace traffic {

class TrafficVehicle : public engine::Behaviour {
public:
    engine::Ref<RoadNetwork> network; // none: the scene's road network
    // Where the car's centre is: a lane and metres along it. A lane of -1 at the start puts the
    // car on the nearest lane that runs its way.
    int lane = -1;
    float distance = 0;
    int seed = 1;        // its draws of the lanes it takes
    float length = 4.4f; // metres, bumper to bumper
    float width = 1.8f;  // metres
    float speed = 0;     // metres per second now (the flow sets it)
    // Whether the player's vehicle is what holds it back (the flow sets it): a driver that
    // waits for this car waits for ever.
    bool waitingForPlayer = false;

    // The lanes it has drawn to take after this one, in order.
    std::span<const int> plannedLanes() const {
        return {m_plan.data(), static_cast<size_t>(m_planned)};
    }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    friend class TrafficFlow;
    void join();

    static constexpr int kMaxPlan = detail::RouteFacts::kMaxPlan;
    std::array<int, kMaxPlan> m_plan{};
    int m_planned = 0;
    int m_previousLane = -1; // the lane it came from, for the pose of its rear on a corner
    std::uint32_t m_draws = 0;
    engine::Vec3 m_heading{0}; // unit, the way its body points as last placed
    float m_room = 1e9f;       // metres its front might go on, as it judged at its last step
    // Where its centre and axles were last looked up on the lanes.
    detail::SegmentHint m_centreHint, m_frontHint, m_rearHint;
    detail::RouteFacts m_route;
    bool m_seeded = false;
    engine::Ref<TrafficFlow> m_flow;
};

} // namespace traffic
