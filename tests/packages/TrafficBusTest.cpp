// The road traffic and the player's bus: cars stop for the bus wherever it stands in their
// way, and the bus meets a car as something solid that it cannot push.

#include "TrafficFixture.h"

#include <packages/traffic/TrafficLight.h>

#include <algorithm>
#include <vector>

namespace traffictest::traffic_bus_test {
namespace {

using traffic::TrafficVehicle;

TEST_F(TrafficTest, ACarStopsAStandingGapBeforeTheBusWhereverItStandsInTheWay) {
    struct Case {
        const char* name;
        float x, heading; // of the bus standing at z = 80, on a lane along x = 0
        bool inTheWay;
        float rearZ; // of the bus's footprint, towards the car
    };
    const Case cases[] = {{"along the lane", 0, 0, true, 80 - 5.5f},
                          {"across the lane", 0, 90, true, 80 - 1.3f},
                          {"half in the lane", 2.0f, 0, true, 80 - 5.5f},
                          {"turned across half the lane", 3.0f, 60, true, 80 - 3.88f},
                          {"in the next lane", 3.5f, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadScene t;
        const int lane = t.roads->addLane({{0, 0, 0}, {0, 0, 400}}, 10);
        Object& bus = t.bus({c.x, 0, 80}, c.heading);
        TrafficVehicle& car = t.car(lane, 10);
        bool overlapped = false;
        t.seconds(15, [&] { overlapped = overlapped || overlaps(boxOf(car), busBox(bus)); });
        EXPECT_FALSE(overlapped);
        const float front = car.transform().position().z + car.length / 2;
        if (c.inTheWay) {
            EXPECT_NEAR(car.speed, 0, 1e-3f);
            EXPECT_NEAR(front, c.rearZ - traffic::TrafficFlow::kStandingGap, 0.1f);
            EXPECT_LT(glm::distance(bus.transform().position(), Vec3(c.x, 0, 80)), 0.01f);
            EXPECT_TRUE(car.waitingForPlayer);
            // Once the bus has gone, the car goes on.
            bus.getComponent<engine::Rigidbody>()->placeAt({60, 0, 80}, engine::math::identity());
            t.seconds(3);
            EXPECT_GT(car.speed, 5);
            EXPECT_FALSE(car.waitingForPlayer);
        } else {
            EXPECT_GT(front, 120);
        }
    }
}

TEST_F(TrafficTest, ACarNeverRunsIntoABusThatPullsOutJustAheadOfIt) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 400}}, 12);
    TrafficVehicle& c = car(lane, 10);
    seconds(6);
    ASSERT_NEAR(c.speed, 12, 1e-3f);
    // The bus swings in across the lane 3 m before the car's front.
    const float front = c.transform().position().z + c.length / 2;
    Object& player = bus({0, 0, front + 3 + 1.3f}, 90);
    bool overlapped = false;
    seconds(5, [&] { overlapped = overlapped || overlaps(boxOf(c), busBox(player)); });
    EXPECT_FALSE(overlapped);
    EXPECT_NEAR(c.speed, 0, 1e-3f);
}

// What the bus's own components hear of its collisions.
struct Bumps : engine::Component {
    std::vector<Object*> met;
    void onCollisionEnter(engine::Collision& c) override { met.push_back(c.gameObject); }
};

// Drives the bus straight ahead at a walking pace, whatever is in its way.
struct Creep : engine::Component {
    void fixedUpdate() override {
        auto* body = gameObject().getComponent<engine::Rigidbody>();
        const Vec3 v = body->velocity();
        body->setVelocity({0, v.y, 2});
    }
};

TEST_F(TrafficTest, TheBusMeetsAWaitingCarAsASolidBodyItCannotPush) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 100}}, 10);
    const int beyond = roads->addLane({{0, 0, 100}, {0, 0, 400}}, 10);
    roads->connect(lane, beyond);
    auto& light = traffic::buildTrafficLight(*scene, "TrafficLight_1", {3, 0, 100}, {0, 0, -1});
    light.offsetSeconds = light.greenSeconds + light.amberSeconds; // red
    light.redSeconds = 60;
    roads->lanes[0].light = &light.gameObject();
    TrafficVehicle& c = car(lane, 70);
    seconds(8);
    ASSERT_NEAR(c.speed, 0, 1e-3f);
    const Vec3 waiting = c.transform().position();
    const float carRear = waiting.z - c.length / 2;

    Object& player = bus({0, 0, carRear - 5.5f - 4});
    auto& bumps = player.addComponent<Bumps>();
    player.addComponent<Creep>();
    float furthest = -1e9f;
    seconds(6, [&] { furthest = std::max(furthest, player.transform().position().z + 5.5f); });

    // One contact, begun once and held (the ground it stands on is the other).
    EXPECT_EQ(std::count(bumps.met.begin(), bumps.met.end(), &c.gameObject()), 1);
    EXPECT_LT(glm::distance(c.transform().position(), waiting), 1e-4f);
    // Bullet's contact margin is all the bus gets into the car.
    EXPECT_LT(furthest, carRear + 0.1f);
}

} // namespace
} // namespace traffictest::traffic_bus_test
