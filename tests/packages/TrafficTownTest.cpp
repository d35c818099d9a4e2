// A town's traffic through junctions with lights: turns across the oncoming lanes, queues
// and merges, for minutes on end.

#include "TrafficFixture.h"

#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficSpawner.h>

#include <array>
#include <map>
#include <vector>

namespace traffictest {
namespace {

using traffic::TrafficVehicle;

constexpr int kJunctions = 3; // per side: 2 by 2 blocks
constexpr float kBlock = 80;
constexpr float kLaneOffset = 1.75f; // from the street's middle
constexpr float kMouth = 8;          // a lane stops this far from the junction's middle

// The four ways out of a junction, in turning order: north, east, south, west.
const std::array<Vec3, 4> kWays = {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0)};

Vec3 junction(int x, int z) {
    return {static_cast<float>(x) * kBlock, 0, static_cast<float>(z) * kBlock};
}
bool inside(int x, int z) {
    return x >= 0 && z >= 0 && x < kJunctions && z < kJunctions;
}
// Right-hand traffic: a lane runs on the right of its street's middle.
Vec3 rightOf(const Vec3& way) {
    return {way.z, 0, -way.x};
}

// Two-way streets between the junctions; at each one a light on every lane in (north-south
// and east-west taking turns) and a lane for each way on: straight, right and left.
void town(traffic::RoadNetwork& roads, engine::Scene& scene) {
    std::map<std::array<int, 3>, int> into, outOf; // (junction x, z, way) -> lane
    for (int x = 0; x < kJunctions; ++x)
        for (int z = 0; z < kJunctions; ++z)
            for (int w = 0; w < 4; ++w) {
                const int nx = x + static_cast<int>(kWays[w].x);
                const int nz = z + static_cast<int>(kWays[w].z);
                if (!inside(nx, nz)) continue;
                const Vec3 side = rightOf(kWays[w]) * kLaneOffset;
                const int lane = roads.addLane({junction(x, z) + kWays[w] * kMouth + side,
                                                junction(nx, nz) - kWays[w] * kMouth + side},
                                               11);
                outOf[{x, z, w}] = lane;
                into[{nx, nz, w}] = lane;
            }
    int lights = 0;
    for (auto& [key, in] : into) {
        const int x = key[0], z = key[1], w = key[2];
        auto& light = traffic::buildTrafficLight(
            scene, "TrafficLight_" + std::to_string(++lights),
            roads.lanes[static_cast<size_t>(in)].points.back() + rightOf(kWays[w]) * 2.0f,
            -kWays[w]);
        light.greenSeconds = 10;
        light.amberSeconds = 3;
        light.redSeconds = 15;
        light.offsetSeconds = w % 2 == 0 ? 0 : -13;
        roads.lanes[static_cast<size_t>(in)].light = &light.gameObject();
        for (int turn : {0, 1, 3}) {
            auto out = outOf.find({x, z, (w + turn) % 4});
            if (out == outOf.end()) continue;
            const Vec3 from = roads.lanes[static_cast<size_t>(in)].points.back();
            const Vec3 to = roads.lanes[static_cast<size_t>(out->second)].points.front();
            const Vec3 mid = junction(x, z);
            const Vec3 corner =
                turn == 0 ? (from + to) * 0.5f : mid + (from - mid) * 0.3f + (to - mid) * 0.7f;
            const int through = roads.addLane({from, corner, to}, 7);
            roads.connect(in, through);
            roads.connect(through, out->second);
        }
    }
}

TEST_F(TrafficTest, ATownsTrafficGoesThroughItsJunctionsWithoutACarOverlappingAnother) {
    town(*roads, *scene);
    auto& spawner = roads->gameObject().addComponent<traffic::TrafficSpawner>();
    spawner.count = 30;
    spawner.minimumGap = 4;
    frames(1);
    std::vector<TrafficVehicle*> cars;
    for (auto& c : spawner.spawned)
        cars.push_back(c.get());
    ASSERT_EQ(cars.size(), 30u);
    std::vector<float> driven(cars.size(), 0);
    std::vector<Vec3> last;
    for (TrafficVehicle* c : cars)
        last.push_back(c->transform().position());
    int overlapping = 0;
    seconds(180, [&] {
        for (size_t i = 0; i < cars.size(); ++i) {
            const Vec3 p = cars[i]->transform().position();
            driven[i] += glm::distance(p, last[i]);
            last[i] = p;
            for (size_t j = 0; j < i; ++j)
                overlapping += overlaps(boxOf(*cars[i]), boxOf(*cars[j])) ? 1 : 0;
        }
    });
    EXPECT_EQ(overlapping, 0);
    // Nobody stuck for good: every car got through a few junctions.
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(driven[i], 300) << cars[i]->gameObject().name();
}

} // namespace
} // namespace traffictest
