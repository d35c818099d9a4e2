// The road traffic on its lanes: the lane's speed, the way through corners and forks, the
// distance kept to what is ahead, merging lanes and dead ends.

#include "TrafficFixture.h"

#include <set>
#include <vector>

namespace traffictest::traffic_driving_test {
namespace {

using traffic::TrafficVehicle;

TEST_F(TrafficTest, ACarDrivesItsLaneAtTheLaneSpeedPointingAlongIt) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 400}}, 10);
    TrafficVehicle& c = car(lane, 10);
    seconds(8);
    EXPECT_NEAR(c.speed, 10, 1e-3f);
    // Up to speed in 4 s at 2.5 m/s each second: 20 m of the 80 lost.
    EXPECT_NEAR(c.transform().position().z, 10 + 80 - 20, 1.0f);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(c.transform().position().y, 0, 1e-4f);
    EXPECT_GT(glm::dot(c.transform().forward(), Vec3(0, 0, 1)), 0.9999f);
}

TEST_F(TrafficTest, ThroughACornerACarStaysOnItsLaneAndTurnsWithIt) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 50}, {60, 0, 50}}, 8);
    TrafficVehicle& c = car(lane, 10);
    float worst = 0;
    seconds(12, [&] {
        const Vec3 p = c.transform().position();
        const Vec3 onLane = roads->nearest(p).point;
        worst = std::max(worst, glm::distance(Vec2(p.x, p.z), Vec2(onLane.x, onLane.z)));
    });
    // Its centre cuts the corner by half its axles' spread at most, as a real car's does.
    EXPECT_LT(worst, 0.7f);
    EXPECT_GT(c.transform().position().x, 20);
    EXPECT_GT(glm::dot(c.transform().forward(), Vec3(1, 0, 0)), 0.9999f);
}

TEST_F(TrafficTest, ACarPutDownOffTheLanesJoinsTheNearestLaneRunningItsWay) {
    const int north = roads->addLane({{0, 0, 0}, {0, 0, 300}}, 10);
    const int south = roads->addLane({{3.5f, 0, 300}, {3.5f, 0, 0}}, 10);
    // Nearer the northbound lane, but heading south.
    TrafficVehicle& c = car(-1, 0);
    c.transform().setPositionAndRotation({1.2f, 0, 150}, engine::math::euler(0, 180, 0));
    frames(1);
    EXPECT_EQ(c.lane, south);
    EXPECT_NEAR(c.distance, 150, 1e-3f);
    EXPECT_NEAR(c.transform().position().x, 3.5f, 1e-4f);
    seconds(3);
    EXPECT_LT(c.transform().position().z, 145);
    EXPECT_NE(c.lane, north);
}

// Cars with seeds 1 to 12 through one fork, one after another: the branch each one took.
std::vector<int> forkChoices() {
    engine::Engine e;
    e.createScene("fork");
    auto& roads = e.createObject("RoadNetwork").addComponent<traffic::RoadNetwork>();
    const int trunk = roads.addLane({{0, 0, 0}, {0, 0, 300}}, 10);
    const int left = roads.addLane({{0, 0, 300}, {-40, 0, 340}, {-40, 0, 900}}, 10);
    const int right = roads.addLane({{0, 0, 300}, {40, 0, 340}, {40, 0, 900}}, 10);
    roads.connect(trunk, left);
    roads.connect(trunk, right);
    std::vector<TrafficVehicle*> cars;
    for (int seed = 1; seed <= 12; ++seed) {
        auto& c = traffic::buildTrafficCar(e.activeScene(), "car", seed);
        c.lane = trunk;
        c.distance = 290 - 20.0f * static_cast<float>(seed);
        c.seed = seed;
        cars.push_back(&c);
    }
    // The branch each car draws once the fork comes into its view.
    std::vector<int> planned(cars.size(), -1);
    for (int frame = 0; frame < 3600; ++frame) {
        e.step(kFrame);
        for (size_t i = 0; i < cars.size(); ++i)
            if (planned[i] < 0 && !cars[i]->plannedLanes().empty())
                planned[i] = cars[i]->plannedLanes()[0];
    }
    std::vector<int> taken;
    for (size_t i = 0; i < cars.size(); ++i) {
        taken.push_back(cars[i]->lane);
        // The branch a car drew ahead of the fork is the one it took.
        EXPECT_EQ(cars[i]->lane, planned[i]) << "seed " << i + 1;
    }
    return taken;
}

TEST(TrafficFork, AtALaneEndEachCarTakesANextLaneDrawnFromItsSeed) {
    const std::vector<int> first = forkChoices();
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{1, 2}));
    EXPECT_EQ(forkChoices(), first);
}

TEST_F(TrafficTest, ACarKeepsItsDistanceBehindASlowerCarAhead) {
    const int fast = roads->addLane({{0, 0, 0}, {0, 0, 100}}, 14);
    const int slow = roads->addLane({{0, 0, 100}, {0, 0, 600}}, 4);
    roads->connect(fast, slow);
    TrafficVehicle& leader = car(fast, 60);
    TrafficVehicle& follower = car(fast, 10);
    float closest = 1e9f;
    seconds(40, [&] { closest = std::min(closest, gap(leader, follower)); });
    EXPECT_GE(closest, traffic::TrafficFlow::kStandingGap - 0.01f);
    EXPECT_EQ(follower.lane, slow);
    EXPECT_NEAR(follower.speed, 4, 0.05f);
    EXPECT_NEAR(leader.speed, 4, 1e-3f);
}

TEST_F(TrafficTest, WhereTwoLanesMergeTwoCarsArrivingTogetherTakeTurns) {
    const int fromLeft = roads->addLane({{-30, 0, 0}, {0, 0, 40}}, 10);
    const int fromRight = roads->addLane({{30, 0, 0}, {0, 0, 40}}, 10);
    const int merged = roads->addLane({{0, 0, 40}, {0, 0, 400}}, 10);
    roads->connect(fromLeft, merged);
    roads->connect(fromRight, merged);
    TrafficVehicle& a = car(fromLeft, 5);
    TrafficVehicle& b = car(fromRight, 5);
    bool overlapped = false;
    seconds(20, [&] { overlapped = overlapped || overlaps(boxOf(a), boxOf(b)); });
    EXPECT_FALSE(overlapped);
    // Neither waits for the other for ever: both went on, one behind the other.
    EXPECT_EQ(a.lane, merged);
    EXPECT_EQ(b.lane, merged);
    EXPECT_GT(a.speed, 9);
    EXPECT_GT(b.speed, 9);
    EXPECT_GE(gap(a, b), traffic::TrafficFlow::kStandingGap - 0.01f);
}

TEST_F(TrafficTest, OnALoopShorterThanTheirLookAheadCarsStillKeepTheirDistance) {
    // A 48 m loop round a small square; a fast road elsewhere makes every car look further
    // ahead than once round it.
    const Vec3 corners[] = {{0, 0, 0}, {0, 0, 12}, {12, 0, 12}, {12, 0, 0}};
    int first = -1, previous = -1;
    for (int k = 0; k < 4; ++k) {
        const int lane = roads->addLane({corners[k], corners[(k + 1) % 4]}, 6);
        if (previous >= 0) roads->connect(previous, lane);
        if (first < 0) first = lane;
        previous = lane;
    }
    roads->connect(previous, first);
    roads->addLane({{100, 0, 0}, {100, 0, 500}}, 14);
    // A light on the loop makes the cars bunch up behind it.
    auto& light = traffic::buildTrafficLight(*scene, "TrafficLight_1", {14, 0, 10}, {0, 0, 1});
    light.greenSeconds = 3;
    light.amberSeconds = 1;
    light.redSeconds = 5;
    roads->lanes[2].light = &light.gameObject();
    std::vector<TrafficVehicle*> cars = {&car(0, 2), &car(1, 2), &car(2, 2)};
    bool overlapped = false;
    std::vector<float> driven(cars.size(), 0);
    seconds(30, [&] {
        for (size_t i = 0; i < cars.size(); ++i) {
            driven[i] += cars[i]->speed * static_cast<float>(kFrame);
            for (size_t j = 0; j < i; ++j)
                overlapped = overlapped || overlaps(boxOf(*cars[i]), boxOf(*cars[j]));
        }
    });
    EXPECT_FALSE(overlapped);
    for (float d : driven)
        EXPECT_GT(d, 60);
}

TEST_F(TrafficTest, AtADeadEndACarWaitsUntilTheStartOfAnEntryLaneIsClear) {
    const int entry = roads->addLane({{0, 0, 0}, {0, 0, 60}}, 10);
    const int deadEnd = roads->addLane({{0, 0, 60}, {0, 0, 100}}, 10);
    roads->connect(entry, deadEnd);
    // The player stands on the entry lane's start.
    Object& player = bus({0, 0, 4});
    TrafficVehicle& c = car(entry, 30);
    seconds(15);
    EXPECT_EQ(c.lane, deadEnd);
    EXPECT_NEAR(c.transform().position().z, 100 - c.length / 2, 0.05f);
    EXPECT_NEAR(c.speed, 0, 1e-3f);

    player.getComponent<engine::Rigidbody>()->placeAt({50, 0, 4}, engine::math::identity());
    frames(2);
    EXPECT_EQ(c.lane, entry);
    EXPECT_NEAR(c.transform().position().z, c.length / 2 + 0.5f, 0.05f);
    seconds(3);
    EXPECT_GT(c.speed, 5);
}

} // namespace
} // namespace traffictest::traffic_driving_test
