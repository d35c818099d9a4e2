#pragma once
// Moves the road traffic of one network, once per physics step, before the physics world
// steps. Each car looks along its way (its lane and the lanes it has drawn to take next) for
// the nearest thing it must stop for: another car, the player's vehicle, a light that is not
// green, the end of a dead-end lane. It keeps the lane's speed (slowing in time for a slower
// lane ahead) while the way is clear, and brakes so that it would come to rest a standing gap
// behind what it stops for; it never moves closer than that.
//
// Every car decides on the places all of them had at the start of the step, so the order in
// which cars joined changes nothing but one rule: where two cars each stand in the other's
// way (two lanes merging, two turns crossing), the one that joined first goes first.
//
// It lives on the RoadNetwork's object; TrafficVehicle adds it when the first car starts.

#include <engine/core/Core.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/detail/CarGrid.h>
#include <packages/traffic/detail/Footprint.h>
#include <packages/traffic/detail/LaneTrack.h>
#include <packages/traffic/detail/RouteFacts.h>
#include <packages/traffic/detail/WayAhead.h>

#include <array>
#include <string>
#include <vector>

namespace traffic {

class TrafficLight;
class TrafficVehicle;

class TrafficFlow : public engine::Component {
public:
    // The tag of the player's vehicle, which the traffic stops for (first object found).
    std::string playerTag = "Player";

    // How the cars drive: metres, seconds.
    static constexpr float kStandingGap = 2.0f;  // bumper to bumper when stopped behind
    static constexpr float kAcceleration = 2.5f; // metres per second per second
    static constexpr float kBraking = 4.0f;      // in comfort, per second
    static constexpr float kHardBraking = 8.0f;  // the most a car can brake

    // The flow of the network's object, added when it has none.
    static TrafficFlow& of(RoadNetwork& network);

    const std::vector<TrafficVehicle*>& vehicles() const { return m_vehicles; }
    // One step of `dt` seconds for every car (what fixedUpdate does with the fixed step).
    void step(float dt);

    // Where the time goes, for the benchmarks: steps taken and, while timing is on, the wall
    // time they took (the clock is not read otherwise).
    struct Stats {
        long long steps = 0;
        long long carSteps = 0; // one per car per step
        double seconds = 0;
    };
    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }
    bool timing() const { return m_timing; }
    void setTiming(bool on) { m_timing = on; }

    void fixedUpdate() override { step(engine::Time::deltaTime()); }
    void reflect(engine::FieldVisitor& v) override { v("playerTag", playerTag); }

private:
    friend class TrafficVehicle;
    // What a car found ahead; distances are metres its front may go on.
    struct Decision {
        float clear = 0;     // for lights, dead ends and crossings
        float player = 0;    // behind the player's vehicle
        float follow = 0;    // behind the cars it follows onto a lane they share
        float carAhead = 0;  // behind the nearest car in its way
        float carAfter = 0;  // behind the next nearest car in its way
        int blocker = -1;    // index of the nearest car in its way
        float restAhead = 0; // behind where the cars ahead will have stopped at the latest
        float boxLine = 0;   // to the stop line of the next junction
        float boxRoom = 0;   // the car needs beyond the line to stop clear of the junction
        float speedCap = 0;  // metres per second: its lane's, or a slower one's ahead
    };

    // A car's lanes from the one it is on, with the metres from its centre to each one's start.
    struct Upcoming {
        std::array<int, 8> lanes{};
        std::array<float, 8> startAt{};
        int count = 0;
    };

    bool ready();
    void join(TrafficVehicle& car);
    void leave(TrafficVehicle& car);
    // Puts a car that is off the lanes on the nearest one running its way.
    void settle(TrafficVehicle& car);
    float lookAhead(const TrafficVehicle& car) const;
    void plan(TrafficVehicle& car);
    void buildWay(const TrafficVehicle& car, float reach, const engine::Vec3& start);
    // How far from its start the way buildWay makes for the car may reach, seen from above;
    // kNever when it cannot tell.
    float wayBound(const TrafficVehicle& car, const detail::RouteFacts& route, float reach) const;
    // What the car's lanes tell its look ahead, worked out again only when they changed.
    const detail::RouteFacts& routeFacts(TrafficVehicle& car) const;
    [[gnu::noinline]] void learnRoute(TrafficVehicle& car) const;
    TrafficLight* lightAt(int lane) const;
    Decision decide(size_t i);
    Upcoming upcoming(const TrafficVehicle& car) const;
    // Room for car i behind car j on a lane they will share, or before a crossing of their
    // lanes where j goes first; `related` is set when their lanes meet at all.
    float sharedLaneGap(size_t i, size_t j, bool& related) const;
    float crossingGap(size_t i, size_t j, bool& related) const;
    void advance(TrafficVehicle& car, float metres);
    bool reenter(TrafficVehicle& car, size_t self);
    void place(TrafficVehicle& car, bool teleport);
    engine::Vec3 pointAlong(const TrafficVehicle& car, float metres,
                            detail::SegmentHint& hint) const;
    bool findPlayer(detail::Footprint& out);

    void stepCars(float dt);

    Stats m_stats;
    bool m_timing = false;
    RoadNetwork* m_network = nullptr;
    detail::LaneTrack m_track;
    std::vector<TrafficVehicle*> m_vehicles; // in the order they joined
    // This step's view: every car's footprint before any moved, and the player's.
    std::vector<detail::Footprint> m_feet;
    float m_widestCar = 0; // the largest footprint radius among them
    bool m_hasPlayer = false;
    detail::Footprint m_playerFoot;
    std::vector<Upcoming> m_upcoming;
    std::vector<Decision> m_decisions;
    detail::CarGrid m_grid;
    detail::WayAhead m_way;
    // The player's vehicle and the box of its solid colliders in its own space.
    engine::Ref<engine::Object> m_player;
    engine::Vec2 m_playerCentre{0};
    float m_playerHalfLength = 0, m_playerHalfWidth = 0;
};

} // namespace traffic
