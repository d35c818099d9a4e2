#pragma once
// A town of square blocks 80 m apart for the traffic's tests and benchmarks: two-way streets
// from one junction's mouth to the next one's, right-hand traffic, every junction joined with
// lights (north-south and east-west taking turns) and turns left, right and straight on.

#include <engine/core/Core.h>
#include <packages/traffic/Junction.h>
#include <packages/traffic/RoadNetwork.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace traffictown {

using engine::Vec3;

inline constexpr float kBlock = 80;
inline constexpr float kLaneOffset = 1.75f; // from the street's middle
inline constexpr float kMouth = 8;          // a lane stops this far from the junction's middle

// The four ways out of a junction: north, east, south, west.
inline const std::array<Vec3, 4> kWays = {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -1),
                                          Vec3(-1, 0, 0)};

inline Vec3 junction(int x, int z) {
    return {static_cast<float>(x) * kBlock, 0, static_cast<float>(z) * kBlock};
}
// Right-hand traffic: a lane runs on the right of its street's middle.
inline Vec3 rightOf(const Vec3& way) {
    return {way.z, 0, -way.x};
}

// Lays the streets of `perSide` by `perSide` junctions, the first at the origin, and joins
// them at each junction with lights.
inline void layTown(traffic::RoadNetwork& roads, engine::Scene& scene, int perSide) {
    auto inside = [perSide](int x, int z) {
        return x >= 0 && z >= 0 && x < perSide && z < perSide;
    };
    std::map<std::array<int, 2>, std::vector<int>> into, outOf; // junction x, z -> lanes
    for (int x = 0; x < perSide; ++x)
        for (int z = 0; z < perSide; ++z)
            for (int w = 0; w < 4; ++w) {
                const int nx = x + static_cast<int>(kWays[w].x);
                const int nz = z + static_cast<int>(kWays[w].z);
                if (!inside(nx, nz)) continue;
                const Vec3 side = rightOf(kWays[w]) * kLaneOffset;
                const int lane = roads.addLane({junction(x, z) + kWays[w] * kMouth + side,
                                                junction(nx, nz) - kWays[w] * kMouth + side},
                                               11);
                outOf[{x, z}].push_back(lane);
                into[{nx, nz}].push_back(lane);
            }
    for (auto& [at, in] : into) {
        traffic::JunctionSettings settings;
        settings.name = "TrafficLight_" + std::to_string(at[0]) + std::to_string(at[1]);
        traffic::joinJunction(scene, roads, in, outOf[at], settings);
    }
}

} // namespace traffictown
