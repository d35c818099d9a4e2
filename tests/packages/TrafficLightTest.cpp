// Traffic lights: their cycle, their lamps, and the cars that wait at them.

#include "TrafficFixture.h"

#include <packages/traffic/TrafficLight.h>

#include <cmath>
#include <vector>

namespace traffictest::traffic_light_test {
namespace {

using traffic::Signal;
using traffic::TrafficLight;
using traffic::TrafficVehicle;

// Which lamp glows: the one painted with an unlit (glowing) paint.
std::vector<Signal> glowing(const TrafficLight& light) {
    std::vector<Signal> on;
    // Red, amber, green is also the order of the result, should more than one lamp glow. The table
    // holds pointers to the light's own references, which are followed without a check, so each
    // lamp must have its renderer and material.
    const std::pair<const engine::Ref<engine::Renderer>*, Signal> lamps[] = {
        {&light.redLamp, Signal::Red},
        {&light.amberLamp, Signal::Amber},
        {&light.greenLamp, Signal::Green}};
    for (auto [lamp, colour] : lamps)
        if ((*lamp)->material()->shader == "Unlit") on.push_back(colour);
    return on;
}

// A light beside the test road whose cycle is two seconds green, one amber and three red.
TrafficLight& sixSecondLight(engine::Scene& scene, const char* name, engine::Vec3 at,
                             engine::Vec3 facing) {
    TrafficLight& light = traffic::buildTrafficLight(scene, name, at, facing);
    light.greenSeconds = 2;
    light.amberSeconds = 1;
    light.redSeconds = 3;
    return light;
}

TEST_F(TrafficTest, ALightCyclesGreenAmberRedAndLightsTheLampOfItsSignal) {
    TrafficLight& light = sixSecondLight(*scene, "TrafficLight_1", {4, 0, 0}, {0, 0, -1});
    TrafficLight& late = sixSecondLight(*scene, "TrafficLight_2", {-4, 0, 0}, {0, 0, 1});
    late.offsetSeconds = -3; // it starts where the first turns red
    struct Moment {
        double at; // seconds since the level started
        Signal first, second;
    };
    const Moment moments[] = {{0.5, Signal::Green, Signal::Red},
                              {2.5, Signal::Amber, Signal::Red},
                              {3.5, Signal::Red, Signal::Green},
                              {5.5, Signal::Red, Signal::Amber},
                              {6.5, Signal::Green, Signal::Red}};
    double now = 0;
    for (const Moment& m : moments) {
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(light.signal(), m.first) << "at " << m.at;
        EXPECT_EQ(late.signal(), m.second) << "at " << m.at;
        EXPECT_EQ(glowing(light), std::vector<Signal>{m.first}) << "at " << m.at;
        EXPECT_EQ(glowing(late), std::vector<Signal>{m.second}) << "at " << m.at;
    }
}

TEST_F(TrafficTest, CarsQueueAtARedLightAndDriveOffAtGreen) {
    // The light's lane is short: the queue reaches back into the lane before it.
    const int approach = roads->addLane({{0, 0, 0}, {0, 0, 100}}, 10);
    const int lightLane = roads->addLane({{0, 0, 100}, {0, 0, 110}}, 10);
    const int beyond = roads->addLane({{0, 0, 110}, {0, 0, 600}}, 10);
    roads->connect(approach, lightLane);
    roads->connect(lightLane, beyond);
    TrafficLight& light =
        traffic::buildTrafficLight(*scene, "TrafficLight_1", {3, 0, 110}, {0, 0, -1});
    light.greenSeconds = 5;
    light.amberSeconds = 2;
    light.redSeconds = 20;
    // Green and amber take 5 + 2 s, so an offset of 7 starts the cycle at red, which then lasts
    // until 20 s.
    light.offsetSeconds = 7; // red from the start
    roads->lanes[static_cast<size_t>(lightLane)].light = &light.gameObject();
    std::vector<TrafficVehicle*> queue = {&car(approach, 70), &car(approach, 50),
                                          &car(approach, 20)};

    float closest = 1e9f;
    // The gap is a straight-line distance, which holds here across lane ends because all three
    // lanes lie on x = 0.
    auto watch = [&] {
        for (size_t i = 1; i < queue.size(); ++i)
            closest = std::min(closest, gap(*queue[i - 1], *queue[i]));
    };
    // One second before the light turns green, leaving the queue as long as possible to settle.
    seconds(19, watch);
    EXPECT_EQ(light.signal(), Signal::Red);
    const float line = 110 - 0.5f; // where a waiting car's front stops
    EXPECT_NEAR(queue[0]->transform().position().z + queue[0]->length / 2, line, 0.05f);
    for (size_t i = 0; i < queue.size(); ++i)
        EXPECT_NEAR(queue[i]->speed, 0, 1e-3f) << "car " << i;
    for (size_t i = 1; i < queue.size(); ++i)
        EXPECT_NEAR(gap(*queue[i - 1], *queue[i]), traffic::TrafficFlow::kStandingGap, 0.05f);
    // The last car has stopped on a lane that has no light of its own, held only by the queue
    // ahead.
    EXPECT_EQ(queue[2]->lane, approach);

    // This ends at 24 s, inside the green that runs from 20 to 25 s.
    seconds(5, watch); // green from 20 s on
    EXPECT_EQ(light.signal(), Signal::Green);
    for (TrafficVehicle* c : queue)
        EXPECT_GT(c->speed, 1) << c->gameObject().name();
    EXPECT_GT(queue[0]->transform().position().z, 110);
    EXPECT_GE(closest, traffic::TrafficFlow::kStandingGap - 0.01f);
}

// The three distances fall either side of both braking lengths: 30 m allows a gentle stop, 9 m
// only a hard one, and 5 m none at all.
TEST_F(TrafficTest, OnAmberACarStopsUnlessItIsTooNearToStop) {
    struct Case {
        float metresToLineAtAmber;
        bool stops;
    };
    // At 10 m/s a car needs 12.5 m to stop in comfort, 6.25 m braking as hard as it can.
    for (Case c : {Case{30, true}, Case{9, true}, Case{5, false}}) {
        SCOPED_TRACE(c.metresToLineAtAmber);
        // A new scene for each case starts the light's clock at zero again.
        RoadScene t;
        const int lane = t.roads->addLane({{0, 0, 0}, {0, 0, 200}}, 10);
        const int beyond = t.roads->addLane({{0, 0, 200}, {0, 0, 600}}, 10);
        t.roads->connect(lane, beyond);
        TrafficLight& light =
            traffic::buildTrafficLight(*t.scene, "TrafficLight_1", {3, 0, 200}, {0, 0, -1});
        light.greenSeconds = 1;
        light.amberSeconds = 3;
        light.redSeconds = 30;
        t.roads->lanes[0].light = &light.gameObject();
        TrafficVehicle& car = t.car(lane, 0);
        car.speed = 10; // already at the lane's speed
        // Its front that far from the line when the light turns amber, a second from now.
        const float line = 200 - 0.5f;
        // A car's distance is that of its centre, hence the half length. The last 10 m are what it
        // drives in the one second of green: for the 9 m case its front starts at 180.5 and is at
        // 190.5 when amber comes.
        car.distance = line - car.length / 2 - c.metresToLineAtAmber - 10;
        // The light is red from 4 s to 34 s, so a car that stopped is still held at the end.
        t.seconds(8);
        const float front = car.transform().position().z + car.length / 2;
        if (c.stops) {
            EXPECT_EQ(car.lane, lane);
            EXPECT_NEAR(front, line, 0.05f);
        } else {
            EXPECT_EQ(car.lane, beyond);
            // From 194.5 at amber, seven more seconds at 10 m/s bring the front to about 264.
            EXPECT_GT(front, 250);
        }
    }
}

TEST_F(TrafficTest, ADisabledLightIsDarkAndStopsNobody) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 50}}, 10);
    const int beyond = roads->addLane({{0, 0, 50}, {0, 0, 400}}, 10);
    roads->connect(lane, beyond);
    TrafficLight& light =
        traffic::buildTrafficLight(*scene, "TrafficLight_1", {3, 0, 50}, {0, 0, -1});
    light.offsetSeconds = light.greenSeconds + light.amberSeconds; // red
    roads->lanes[0].light = &light.gameObject();
    TrafficVehicle& c = car(lane, 10);
    // One frame with the light still on shows that it really was red, so the car's passing later
    // is not owed to a green.
    frames(1);
    EXPECT_EQ(glowing(light), std::vector<Signal>{Signal::Red});
    light.setEnabled(false);
    seconds(10);
    EXPECT_TRUE(glowing(light).empty());
    EXPECT_EQ(c.lane, beyond);
}

// Timings cut short while the light runs: its clock, past the end of the new cycle, comes back
// into it where the new cycle would have it.
TEST_F(TrafficTest, ALightWhoseTimingsAreCutShortGoesOnWithinItsNewCycle) {
    TrafficLight& light = sixSecondLight(*scene, "TrafficLight_1", {4, 0, 0}, {0, 0, -1});
    seconds(5.5);
    ASSERT_EQ(light.signal(), Signal::Red);
    const float before = light.cycleTime();
    light.greenSeconds = 1;
    light.amberSeconds = 0.5f;
    light.redSeconds = 0.5f; // the clock is now more than two cycles on
    frames(1);
    EXPECT_NEAR(light.cycleTime(), std::fmod(before + static_cast<float>(kFrame), 2.0f), 1e-4f);
    EXPECT_EQ(light.signal(), Signal::Red);
    EXPECT_EQ(glowing(light), std::vector<Signal>{Signal::Red});
    seconds(0.5);
    EXPECT_EQ(light.signal(), Signal::Green);
    EXPECT_LT(light.cycleTime(), 0.1f);
}

// Timings changed in the middle of a signal count from the next frame on, whether they end the
// signal at once or bring back an earlier one.
TEST_F(TrafficTest, ALightsNewTimingsCountFromTheNextFrame) {
    struct Case {
        double at; // seconds into the two, one and three second cycle
        float green, amber, red;
        Signal before, after;
    };
    const Case cases[] = {{1.5, 1, 1, 3, Signal::Green, Signal::Amber},
                          {2.5, 2, 0.25f, 3, Signal::Amber, Signal::Red},
                          {2.5, 4, 1, 3, Signal::Amber, Signal::Green},
                          {4.5, 2, 1, 1, Signal::Red, Signal::Green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RoadScene t;
        TrafficLight& light = sixSecondLight(*t.scene, "TrafficLight_1", {4, 0, 0}, {0, 0, -1});
        t.seconds(c.at);
        ASSERT_EQ(light.signal(), c.before);
        light.greenSeconds = c.green;
        light.amberSeconds = c.amber;
        light.redSeconds = c.red;
        t.frames(1);
        EXPECT_EQ(light.signal(), c.after);
        EXPECT_EQ(glowing(light), std::vector<Signal>{c.after});
    }
}

} // namespace
} // namespace traffictest::traffic_light_test
