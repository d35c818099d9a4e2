// The autopilot drives the game's bus through the player's controls in a small level: a road
// north, a bend to the right and on east, two stops of the game along it with their waiting
// passengers, the guide arrow on the bus and the level manager. It follows the lanes to the
// stop the arrow shows, stands in it until the pick-up is made and the passengers have
// boarded, goes on to the next and so completes the level; it waits behind a car standing in
// its lane, swings out round an oil barrel, and goes straight at a stop with no road to it.

#include "../game/BusLevelFixture.h"
#include "../packages/BusFixture.h"

#include <app/autopilot/Autopilot.h>
#include <app/autopilot/NextStop.h>
#include <app/autopilot/StandingPlace.h>
#include <content/scenes/BusTemplate.h>
#include <game/bus/BusCollisions.h>
#include <game/bus/PlayerAI.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/vehicle/ControlLayout.h>

#include <cmath>

namespace autopilot_test {

namespace {

using app::autopilot::Autopilot;
using engine::Object;
using engine::Vec3;

// The stops stand beside their lanes, on the kerb side; their passengers wait on the kerb.
constexpr Vec3 kFirstStop{1.5f, 0, 40};
constexpr Vec3 kLastStop{100, 0, 121.5f};

class AutopilotTest : public bustest::BusTest {
protected:
    AutopilotTest() {
        gametest::resetProcessState();
        engine::Prefs::setInt("currentlevel", 1); // two pick-ups complete it
        gametest::addLevelParts(*scene);
        manager = engine::findObjectOfType<game::GamemangerScript>();
        bus = &content::busTemplate(*scene);
        scene->createObject("arrow", bus).addComponent<game::PlayerAI>();
        bus->setActive(true);
    }
    ~AutopilotTest() override { gametest::resetProcessState(); }

    // A road north from the bus, a bend to the right and on east; a lane back south beside
    // the first.
    void buildRoads() {
        auto& roads = scene->createObject("RoadNetwork").addComponent<traffic::RoadNetwork>();
        const int north = roads.addLane({{0, 0, -20}, {0, 0, 80}});
        std::vector<Vec3> bend;
        for (int i = 0; i <= 8; ++i) {
            const float a = static_cast<float>(i) / 8 * engine::math::kPi / 2;
            bend.push_back({40 - 40 * std::cos(a), 0, 80 + 40 * std::sin(a)});
        }
        const int east = roads.addLane(bend);
        const int on = roads.addLane({{40, 0, 120}, {160, 0, 120}});
        roads.connect(north, east);
        roads.connect(east, on);
        roads.addLane({{-3.5f, 0, 80}, {-3.5f, 0, -20}});
    }

    // A stop of the game with its two passengers on the kerb `side` metres to its right (as
    // the bus comes); `along` turns the zone to run along a road heading +x.
    Object& buildStop(const std::string& name, const Vec3& at, const Vec3& kerb, bool alongX) {
        Object* first = &gametest::addPassenger(*scene, name + "_a", at + kerb + Vec3(0, 1, 0));
        Object* second = &gametest::addPassenger(*scene, name + "_b",
                                                 at + kerb + Vec3(0, 1, 0) +
                                                     (alongX ? Vec3(2, 0, 0) : Vec3(0, 0, 2)));
        Object& stop = scene->createObject(name);
        stop.setTag("p1");
        stop.transform().setPosition(at);
        auto& zone = gametest::addBox(stop, alongX ? Vec3(14, 6, 6) : Vec3(6, 6, 14), true);
        zone.center = Vec3(0, 3, 0);
        auto& point = stop.addComponent<game::PickPoint>();
        point.civ = {first, second};
        return stop;
    }
    void buildStops() {
        buildStop("p1_1", kFirstStop, {3.5f, 0, 0}, false);
        buildStop("p1_2", kLastStop, {0, 0, -3.5f}, true);
    }

    Object& buildCar(Vec3 at) {
        Object& o = scene->createObject("car");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = Vec3(2, 1.5f, 4.5f);
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        return o;
    }

    // The tap to start; then frames with the autopilot at the controls until `done` holds;
    // false when it never does within `limit` seconds.
    template <class Done>
    bool driveUntil(Done done, double limit) {
        engine::Time::setTimeScale(1);
        for (int i = 0; i < static_cast<int>(limit / bustest::kFrame); ++i) {
            if (done()) return true;
            pilot.drive();
            e.step(bustest::kFrame);
        }
        return done();
    }
    void drive(double seconds) {
        driveUntil([] { return false; }, seconds);
    }
    bool complete() const { return manager->levelCompletePanel->activeInHierarchy(); }

    Vec3 busAt() const { return bus->transform().position(); }
    float busKmh() const { return bus->getComponent<vehicle::CarController>()->currentSpeed; }
    std::string where() const {
        return "the bus is at " + std::to_string(busAt().x) + ", " + std::to_string(busAt().z) +
               ", " + std::string(Autopilot::describe(pilot.doing()));
    }

    game::GamemangerScript* manager = nullptr;
    Object* bus = nullptr;
    Autopilot pilot{e};
};

struct Layout {
    const char* name;
    int layout;
    bool onScreen;
};

class AutopilotLayoutTest : public AutopilotTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(AutopilotLayoutTest, DrivesFromStopToStopAndCompletesTheLevel) {
    if (GetParam().onScreen) makeControls(GetParam().layout);
    buildRoads();
    buildStops();
    frames(10); // the bus settles on its wheels

    float widest = 0; // farthest off the lanes on the way, before it pulls in to a stop
    bool heldWhileBoarding = true, locked = false;
    ASSERT_TRUE(driveUntil(
        [&] {
            const Vec3 p = busAt();
            if (p.z > 50 && p.z < 80) widest = std::max(widest, std::fabs(p.x));
            if (p.x > 40 && p.x < 80) widest = std::max(widest, std::fabs(p.z - 120));
            // The control is taken in a frame; from the next one on the hands are off.
            const bool hasControl = bus->getComponent<vehicle::CarController>()->canControl;
            if (!hasControl && locked && pilot.doing() != Autopilot::Doing::Held)
                heldWhileBoarding = false;
            locked = !hasControl;
            return complete();
        },
        100))
        << where() << ", pick-ups " << game::pickpointCounter;
    EXPECT_EQ(game::pickpointCounter, 2);
    EXPECT_LT(widest, 2.5f);
    EXPECT_TRUE(heldWhileBoarding);
    // The last pick-up was made where the last stop is, and the bus stood there since.
    EXPECT_LT(app::autopilot::flatDistance(busAt(), kLastStop), 4) << where();
    EXPECT_LT(std::fabs(busKmh()), 0.5f);
    EXPECT_GT(manager->BusFuelAmount, 25) << "a quarter of the fuel is left";
}

INSTANTIATE_TEST_SUITE_P(Controls, AutopilotLayoutTest,
                         ::testing::Values(Layout{"SteeringWheel", vehicle::kSteeringWheelLayout,
                                                  true},
                                           Layout{"Buttons", vehicle::kButtonsLayout, true},
                                           Layout{"KeysOnly", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutopilotTest, WaitsBehindAStandingCarAndGoesOnWhenItLeaves) {
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    buildStop("p1_1", kLastStop, {0, 0, -3.5f}, true);
    Object& car = buildCar({0, 0.75f, 60});
    frames(10);

    ASSERT_TRUE(driveUntil([&] { return pilot.doing() == Autopilot::Doing::Waiting; }, 30))
        << where();
    ASSERT_TRUE(driveUntil([&] { return std::fabs(busKmh()) < 0.5f; }, 10)) << where();
    drive(5);
    EXPECT_EQ(pilot.doing(), Autopilot::Doing::Waiting);
    EXPECT_LT(std::fabs(busKmh()), 0.5f);
    // Behind it, clear of it, and not far back.
    EXPECT_GT(60 - busAt().z, 9);
    EXPECT_LT(60 - busAt().z, 20);

    car.transform().setPosition({30, 0.75f, -40}); // off the road
    EXPECT_TRUE(driveUntil([&] { return game::pickpointCounter == 1; }, 60)) << where();
}

TEST_F(AutopilotTest, GoesRoundACarThatKeepsStandingInItsLane) {
    // Stopped right in front of the bus, as a car that turned in and waits for it would be.
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    buildStop("p1_1", kLastStop, {0, 0, -3.5f}, true);
    const Vec3 carAt{0, 0.75f, 30};
    buildCar(carAt);
    frames(10);

    ASSERT_TRUE(driveUntil([&] { return pilot.doing() == Autopilot::Doing::Waiting; }, 30))
        << where();
    float closest = 100; // centre to centre, as the bus goes by
    EXPECT_TRUE(driveUntil(
        [&] {
            if (std::fabs(busAt().z - carAt.z) < 6)
                closest = std::min(closest, app::autopilot::flatDistance(busAt(), carAt));
            return game::pickpointCounter == 1;
        },
        90))
        << where();
    EXPECT_GT(closest, 3) << "the bus kept clear of the car";
}

// An oil barrel in the bus's lane, standing there from the start or put there once the bus is
// on its way (the driver looks for hazards now and then, and keeps what it found meanwhile).
class AutopilotBarrelTest : public AutopilotTest, public ::testing::WithParamInterface<double> {
protected:
    void placeBarrel() {
        Object& barrel = scene->createObject("oilbarrel_1");
        barrel.setTag("oilbarrel");
        barrel.transform().setPosition({0.5f, 0, 45});
        gametest::addBox(barrel, {1, 3, 1}, true).center = Vec3(0, 1.5f, 0);
        barrel.addComponent<game::BusCollisions>();
    }
};

TEST_P(AutopilotBarrelTest, SwingsOutRoundAnOilBarrelInItsLane) {
    const double placedAfter = GetParam(); // seconds of driving
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    buildStop("p1_1", kLastStop, {0, 0, -3.5f}, true);
    if (placedAfter == 0) placeBarrel();
    frames(10);
    drive(placedAfter);
    if (placedAfter > 0) placeBarrel();

    EXPECT_TRUE(driveUntil([&] { return game::pickpointCounter == 1; }, 90)) << where();
    EXPECT_EQ(manager->carHealth, 100);
}

INSTANTIATE_TEST_SUITE_P(PlacedAfter, AutopilotBarrelTest, ::testing::Values(0.0, 2.5));

TEST_F(AutopilotTest, StandsCloseBesideThePassengersSoTheyBoardAfterAStep) {
    // A zone on the lane itself, its passengers on the kerb 3 m to its right: the bus edges
    // over towards them on the straight, passes them without brushing them and stands close.
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    buildStop("p1_1", {0, 0, 40}, {3.05f, 0, 0}, false);
    frames(10);

    ASSERT_TRUE(driveUntil([&] { return game::pickpointCounter == 1; }, 60)) << where();
    EXPECT_GT(busAt().x, 0.4f) << where();
    auto* car = bus->getComponent<vehicle::CarController>();
    EXPECT_FALSE(car->canControl) << "the passengers waited for the pick-up";
    double boarding = 0;
    EXPECT_TRUE(driveUntil(
        [&] {
            boarding += bustest::kFrame;
            return car->canControl;
        },
        10));
    EXPECT_LT(boarding, 3) << "seconds until the first passenger boarded";
}

TEST_F(AutopilotTest, TurnsRoundInADeadEndTooNarrowToTurnInOneGo) {
    // A street of two lanes between walls, closed at its far end; the stop is on the way
    // back, so the bus must turn round at the end, forward and back.
    makeControls(vehicle::kSteeringWheelLayout);
    auto& roads = scene->createObject("RoadNetwork").addComponent<traffic::RoadNetwork>();
    roads.addLane({{0, 0, -20}, {0, 0, 60}});
    roads.addLane({{-3.5f, 0, 60}, {-3.5f, 0, -20}});
    auto wall = [&](const Vec3& at, const Vec3& size) {
        Object& o = scene->createObject("wall");
        o.transform().setPosition(at);
        gametest::addBox(o, size, false);
    };
    // 14 m from wall to wall, as a road with its pavements: the bus needs 25 m to turn in one.
    wall({5.75f, 1, 20}, {1, 2, 110});
    wall({-9.25f, 1, 20}, {1, 2, 110});
    wall({-1.75f, 1, 68}, {16, 2, 1}); // its far end
    buildStop("p1_1", {-3.5f, 0, 20}, {-3.05f, 0, 0}, false);
    frames(10);

    bool turned = false;
    float farthest = 0;
    ASSERT_TRUE(driveUntil(
        [&] {
            turned = turned || pilot.doing() == Autopilot::Doing::TurningRound;
            farthest = std::max(farthest, busAt().z);
            return game::pickpointCounter == 1;
        },
        120))
        << where();
    EXPECT_TRUE(turned);
    EXPECT_LT(farthest, 66) << "the bus stayed in the street";
    EXPECT_LT(bus->transform().forward().z, -0.9f) << "it stood facing back down the street";
}

TEST_F(AutopilotTest, GoesFirstToTheStopNearestByRoadNotTheOneTheArrowShows) {
    // Across the road and just behind: nearest as the crow flies, which the arrow points at,
    // but a drive round to the end of the road and back; the stop ahead is nearer by road.
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    const engine::Ref<Object> across(buildStop("p1_1", {-5, 0, -5}, {-3.5f, 0, 0}, false));
    const engine::Ref<Object> ahead(buildStop("p1_2", kFirstStop, {3.5f, 0, 0}, false));
    frames(10);

    ASSERT_TRUE(driveUntil([&] { return game::pickpointCounter == 1; }, 60)) << where();
    EXPECT_FALSE(ahead) << "the pick-up was made at the stop ahead, " << where();
    EXPECT_TRUE(across);
}

// Choosing the stop by road measures the way to each; the driver takes the chosen one's way
// instead of planning it again, but only in the frame it was chosen, from where the bus was.
TEST_F(AutopilotTest, TheWayToTheChosenStopIsHandedOverOnceInTheFrameItWasChosen) {
    buildRoads();
    buildStops();
    frames(10);
    const auto* roads = engine::find("RoadNetwork")->getComponent<traffic::RoadNetwork>();
    app::autopilot::NextStop next;
    Object* stop = next.find(*bus, roads);
    ASSERT_NE(stop, nullptr);
    const app::autopilot::RoutePlan planned = app::autopilot::planRoute(
        roads, busAt(), bus->transform().forward(), app::autopilot::standingPlace(*stop));

    Object* other = engine::find(stop->name() == "p1_1" ? "p1_2" : "p1_1");
    EXPECT_FALSE(next.takePlan(other));
    EXPECT_FALSE(next.takePlan(stop)) << "asked for another stop, the way was let go";

    ASSERT_EQ(next.find(*bus, roads), stop);
    EXPECT_FALSE(next.takePlan(stop)) << "the stop was kept, not chosen again";

    app::autopilot::NextStop again;
    ASSERT_EQ(again.find(*bus, roads), stop);
    const std::optional<app::autopilot::RoutePlan> handed = again.takePlan(stop);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->path.points(), planned.path.points());
    EXPECT_EQ(handed->stopAt, planned.stopAt);
    EXPECT_EQ(handed->straightIn, planned.straightIn);
    EXPECT_FALSE(again.takePlan(stop)) << "handed over once";
}

TEST_F(AutopilotTest, DrivesStraightAtAStopOffTheRoads) {
    makeControls(vehicle::kSteeringWheelLayout);
    buildStop("p1_1", {25, 0, 70}, {3.5f, 0, 0}, false);
    frames(10);
    EXPECT_TRUE(driveUntil([&] { return game::pickpointCounter == 1; }, 60)) << where();
}

} // namespace

} // namespace autopilot_test
