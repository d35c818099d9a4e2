#pragma once
// The road network of a level: directed lanes that the traffic drives along and that a
// driver can plan a route on. One per level scene, on an object named "RoadNetwork".
//
// A lane is a polyline of points in world space, driven from its first point to its last; at
// its end it continues into any of its `next` lanes (which begin where it ends). A two-way
// road is two lanes, one each way. Where a lane ends at a junction with a traffic light, its
// `light` is the light's object, whose light stops the traffic at that end.
//
//     auto& roads = level.addComponent<traffic::RoadNetwork>();
//     int a = roads.addLane({{0, 0, 0}, {0, 0, 100}});
//     int b = roads.addLane({{0, 0, 100}, {50, 0, 150}});
//     roads.connect(a, b);
//     auto from = roads.nearest(busPosition);
//     auto path = roads.route(from, roads.nearest(stopPosition)); // lane indices, from first

#include <engine/core/Core.h>

#include <vector>

namespace traffic {

struct Lane {
    std::vector<engine::Vec3> points; // at least two, in driving order
    float speed = 8;                  // metres per second the traffic keeps on it
    std::vector<int> next;            // lanes that go on from its end
    // The object with the traffic light that stops the traffic at its end; none: never stops.
    engine::Ref<engine::Object> light;
};

// A place on the network: a lane and a distance along it from its start.
struct LanePlace {
    int lane = -1; // -1: nowhere (an empty network)
    float distance = 0;
    engine::Vec3 point{0};
};

class RoadNetwork : public engine::Component {
public:
    std::vector<Lane> lanes;

    int addLane(std::vector<engine::Vec3> points, float speed = 8);
    void connect(int from, int to); // `to` goes on from the end of `from`

    float length(int lane) const;
    engine::Vec3 pointAt(int lane, float distance) const;     // clamped to the lane
    engine::Vec3 directionAt(int lane, float distance) const; // unit, horizontal
    // The nearest place on any lane to a world position (by horizontal distance); with
    // `heading` given (a unit horizontal vector), lanes running against it are skipped.
    LanePlace nearest(const engine::Vec3& position) const;
    LanePlace nearest(const engine::Vec3& position, const engine::Vec3& heading) const;
    // The shortest chain of lanes from one place to another, by driven length: the first
    // entry is from.lane, the last to.lane. Empty when `to` cannot be reached.
    std::vector<int> route(const LanePlace& from, const LanePlace& to) const;
};

} // namespace traffic
