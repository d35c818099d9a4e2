// Junctions: the lanes and lights that join the streets meeting at one, and a town's traffic
// through them (turns across the oncoming lanes, queues, merges) for minutes on end.

#include "TrafficTown.h"

#include "TrafficFixture.h"

#include <packages/traffic/Junction.h>
#include <packages/traffic/TrafficSpawner.h>

#include <algorithm>
#include <array>
#include <vector>

namespace traffictest::traffic_town_test {
namespace {

using traffic::TrafficVehicle;

using traffictown::junction;
using traffictown::kLaneOffset;
using traffictown::kMouth;
using traffictown::kWays;
using traffictown::rightOf;

constexpr int kJunctions = 3; // per side: 2 by 2 blocks

TEST_F(TrafficTest, AJunctionJoinsEveryWayInToEveryWayOnButBackAndItsLightsTakeTurns) {
    std::vector<int> in, out;
    for (const Vec3& way : kWays) {
        const Vec3 side = rightOf(way) * kLaneOffset;
        in.push_back(roads->addLane({-way * 60.0f + side, -way * kMouth + side}, 11));
        out.push_back(roads->addLane({way * kMouth + side, way * 60.0f + side}, 11));
    }
    const auto lights = traffic::joinJunction(*scene, *roads, in, out);
    ASSERT_EQ(lights.size(), 4u);
    for (size_t w = 0; w < 4; ++w) {
        const traffic::Lane& lane = roads->lanes[static_cast<size_t>(in[w])];
        EXPECT_EQ(lane.light.get(), &lights[w]->gameObject());
        // Straight on, right and left, each through a lane that ends where the way out starts.
        ASSERT_EQ(lane.next.size(), 3u);
        std::vector<int> reached;
        for (int through : lane.next) {
            const traffic::Lane& t = roads->lanes[static_cast<size_t>(through)];
            EXPECT_LT(glm::distance(t.points.front(), lane.points.back()), 1e-4f);
            ASSERT_EQ(t.next.size(), 1u);
            EXPECT_LT(glm::distance(t.points.back(),
                                    roads->lanes[static_cast<size_t>(t.next[0])].points.front()),
                      1e-4f);
            reached.push_back(t.next[0]);
        }
        EXPECT_EQ(std::count(reached.begin(), reached.end(), out[(w + 2) % 4]), 0) << "back";
    }
    // Over two cycles: a way and the opposite one show the same, the crossing ones never
    // show green with them, and every way gets its green.
    std::array<bool, 4> sawGreen{};
    seconds(2 * (lights[0]->cycleSeconds()), [&] {
        for (size_t w = 0; w < 4; ++w) {
            sawGreen[w] = sawGreen[w] || lights[w]->signal() == traffic::Signal::Green;
            EXPECT_EQ(lights[w]->signal(), lights[(w + 2) % 4]->signal());
            if (lights[w]->signal() != traffic::Signal::Red) {
                EXPECT_EQ(lights[(w + 1) % 4]->signal(), traffic::Signal::Red);
            }
        }
    });
    EXPECT_EQ(sawGreen, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(TrafficTest, ATurnAcrossTheOncomingLaneWaitsForTheCarThatGetsThereFirst) {
    // Northbound, turning left at z = 50 across the southbound lane (x = -3.5).
    const int north = roads->addLane({{0, 0, 0}, {0, 0, 46}}, 10);
    const int left = roads->addLane({{0, 0, 46}, {-3.5f, 0, 53}, {-20, 0, 54}}, 6);
    const int west = roads->addLane({{-20, 0, 54}, {-300, 0, 54}}, 10);
    const int south = roads->addLane({{-3.5f, 0, 200}, {-3.5f, 0, -100}}, 10);
    roads->connect(north, left);
    roads->connect(left, west);
    TrafficVehicle& turning = car(north, 40);
    TrafficVehicle& oncoming = car(south, 120); // 27 m off the crossing, at 10 m/s
    oncoming.speed = 10;
    bool overlapped = false;
    float oncomingZWhenTurnStarted = 1e9f;
    seconds(15, [&] {
        overlapped = overlapped || overlaps(boxOf(turning), boxOf(oncoming));
        if (turning.lane == left && turning.distance > 2 && oncomingZWhenTurnStarted > 1e8f)
            oncomingZWhenTurnStarted = oncoming.transform().position().z;
    });
    EXPECT_FALSE(overlapped);
    // It set off across only once the oncoming car was by, and then went on its way.
    EXPECT_LT(oncomingZWhenTurnStarted, 50 - oncoming.length / 2);
    EXPECT_EQ(turning.lane, west);
    EXPECT_EQ(oncoming.lane, south);
}

TEST_F(TrafficTest, ACarWaitsAtAGreenLightWhileTheQueueBeyondTheJunctionLeavesItNoRoom) {
    const int in = roads->addLane({{0, 0, 0}, {0, 0, 50}}, 10);
    const int through = roads->addLane({{0, 0, 50}, {0, 0, 66}}, 10);
    const int out = roads->addLane({{0, 0, 66}, {0, 0, 76}}, 10);
    const int beyond = roads->addLane({{0, 0, 76}, {0, 0, 400}}, 10);
    roads->addLane({{-60, 0, 58}, {60, 0, 58}}, 10); // the crossing road
    roads->connect(in, through);
    roads->connect(through, out);
    roads->connect(out, beyond);
    auto& exitLight = traffic::buildTrafficLight(*scene, "TrafficLight_1", {3, 0, 76}, {0, 0, -1});
    exitLight.offsetSeconds = exitLight.greenSeconds + exitLight.amberSeconds; // red
    exitLight.redSeconds = 25;
    roads->lanes[static_cast<size_t>(out)].light = &exitLight.gameObject();
    TrafficVehicle& first = car(in, 30);
    TrafficVehicle& second = car(in, 15);
    seconds(20);
    // The first waits at the far light, clear of the junction; the second stops at the near
    // end: behind the first it would stand across the crossing road.
    EXPECT_EQ(first.lane, out);
    EXPECT_NEAR(first.transform().position().z + first.length / 2, 76 - 0.5f, 0.05f);
    EXPECT_EQ(second.lane, in);
    EXPECT_NEAR(second.speed, 0, 1e-3f);
    EXPECT_NEAR(second.transform().position().z + second.length / 2, 50 - 0.5f, 0.05f);
    seconds(12); // the far light is green from 25 s on
    EXPECT_EQ(second.lane, beyond);
}

TEST_F(TrafficTest, ATownsTrafficGoesThroughItsJunctionsWithoutACarOverlappingAnother) {
    traffictown::layTown(*roads, *scene, kJunctions);
    auto& spawner = roads->gameObject().addComponent<traffic::TrafficSpawner>();
    spawner.count = 26;
    spawner.minimumGap = 4;
    frames(1);
    std::vector<TrafficVehicle*> cars;
    for (auto& c : spawner.spawned)
        cars.push_back(c.get());
    ASSERT_EQ(cars.size(), 26u);
    // None starts inside a junction where roads cross or join (a town's corner is a bend).
    auto corner = [](int x, int z) {
        return (x == 0 || x == kJunctions - 1) && (z == 0 || z == kJunctions - 1);
    };
    for (TrafficVehicle* c : cars)
        for (int x = 0; x < kJunctions; ++x)
            for (int z = 0; z < kJunctions; ++z) {
                const Vec3 d = c->transform().position() - junction(x, z);
                if (corner(x, z)) continue;
                EXPECT_GE(std::max(std::abs(d.x), std::abs(d.z)), kMouth - 1e-3f)
                    << c->gameObject().name();
            }
    const Watch run = watch(cars, 180);
    EXPECT_EQ(run.overlapping, 0);
    // Nobody stuck for good: every car got through a few junctions.
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(run.driven[i], 300) << cars[i]->gameObject().name();
}

} // namespace
} // namespace traffictest::traffic_town_test
