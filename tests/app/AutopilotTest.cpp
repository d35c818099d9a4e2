// The autopilot drives the game's bus through the player's controls on a small road network:
// it follows the lanes round a bend to the stop, stands in it until the pick-up is made and
// the control is back, waits behind a car standing in its lane, and goes straight at a stop
// that has no road to it.

#include "../packages/BusFixture.h"

#include <app/autopilot/Autopilot.h>
#include <content/scenes/BusTemplate.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/vehicle/ControlLayout.h>

#include <cmath>
#include <optional>

namespace {

using app::autopilot::Autopilot;
using engine::Object;
using engine::Vec3;

// A stop as the game makes one, cut down to what the driver meets: three seconds of standing
// still with the bus's body in the zone complete it; then the control is taken away while the
// passengers walk and board, given back, and the stop is gone.
class TestStop : public engine::Behaviour {
public:
    float totaltime = 3;
    float boarding = 1.5f; // seconds the passengers take to board
    bool completed = false;
    std::optional<Vec3> busAtCompletion;

    void onTriggerStay(engine::Collider& other) override {
        if (completed || !other.gameObject().compareTag("carbody")) return;
        auto* car = engine::findObjectOfType<vehicle::CarController>();
        if (!car || std::rint(car->currentSpeed) != 0) return;
        totaltime -= engine::Time::deltaTime();
        if (totaltime >= 0) return;
        completed = true;
        busAtCompletion = car->transform().position();
        car->canControl = false;
    }
    void update() override {
        if (!completed) return;
        boarding -= engine::Time::deltaTime();
        if (boarding > 0) return;
        engine::findObjectOfType<vehicle::CarController>()->canControl = true;
        engine::Engine::current().destroy(gameObject());
    }
};

// Counts the bus's body running into it.
class TestBarrel : public engine::Behaviour {
public:
    int hits = 0;
    void onTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().compareTag("carbody")) ++hits;
    }
};

constexpr Vec3 kStop{100, 0, 121.5f};

class AutopilotTest : public bustest::BusTest {
protected:
    AutopilotTest() {
        engine::Prefs::setInt("currentlevel", 1);
        bus = &content::busTemplate(*scene);
        bus->setActive(true);
    }

    // A road north from the bus, a bend to the right and on east to the stop, which stands
    // beside its lane; a lane back south beside the first.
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

    TestStop& buildStop(Vec3 at) {
        Object& o = scene->createObject("p1_1");
        o.setTag("p1");
        o.transform().setPosition(at);
        auto& zone = o.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = Vec3(14, 4, 7);
        zone.center = Vec3(0, 2, 0);
        return o.addComponent<TestStop>();
    }

    Object& buildCar(Vec3 at) {
        Object& o = scene->createObject("car");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = Vec3(2, 1.5f, 4.5f);
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        return o;
    }

    // Frames with the autopilot at the controls until `done` holds; false when it never does
    // within `limit` seconds.
    template <class Done>
    bool driveUntil(Done done, double limit) {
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

    Vec3 busAt() const { return bus->transform().position(); }
    float busKmh() const { return bus->getComponent<vehicle::CarController>()->currentSpeed; }

    Object* bus = nullptr;
    Autopilot pilot{e};
};

struct Layout {
    const char* name;
    int layout;
    bool onScreen;
};

class AutopilotLayoutTest : public AutopilotTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(AutopilotLayoutTest, FollowsTheRoadToTheStopAndStandsUntilThePickUpIsMade) {
    if (GetParam().onScreen) makeControls(GetParam().layout);
    buildRoads();
    TestStop& stop = buildStop(kStop);
    frames(10); // the bus settles on its wheels

    float widest = 0; // farthest off the lanes on the way, before it pulls in to the stop
    ASSERT_TRUE(driveUntil(
        [&] {
            const Vec3 p = busAt();
            if (p.z < 80) widest = std::max(widest, std::fabs(p.x));
            if (p.x > 40 && p.x < 80) widest = std::max(widest, std::fabs(p.z - 120));
            return stop.completed;
        },
        90))
        << "the bus is at " << busAt().x << ", " << busAt().z << ", "
        << Autopilot::describe(pilot.doing());
    EXPECT_LT(widest, 2.5f);
    ASSERT_TRUE(stop.busAtCompletion);
    EXPECT_LT(app::autopilot::flatDistance(*stop.busAtCompletion, kStop), 3);

    // Hands off while the passengers board; then no stop is left and it stays where it is.
    pilot.drive();
    EXPECT_EQ(pilot.doing(), Autopilot::Doing::Held);
    ASSERT_TRUE(driveUntil([&] { return pilot.doing() == Autopilot::Doing::NoStop; }, 5));
    const Vec3 standing = busAt();
    drive(3);
    EXPECT_LT(app::autopilot::flatDistance(busAt(), standing), 0.3f);
    EXPECT_LT(std::fabs(busKmh()), 0.5f);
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
    TestStop& stop = buildStop(kStop);
    Object& car = buildCar({0, 0.75f, 60});
    frames(10);

    ASSERT_TRUE(driveUntil([&] { return pilot.doing() == Autopilot::Doing::Waiting; }, 30));
    ASSERT_TRUE(driveUntil([&] { return std::fabs(busKmh()) < 0.5f; }, 10));
    drive(5);
    EXPECT_EQ(pilot.doing(), Autopilot::Doing::Waiting);
    EXPECT_LT(std::fabs(busKmh()), 0.5f);
    // Behind it, clear of it, and not far back.
    EXPECT_GT(60 - busAt().z, 9);
    EXPECT_LT(60 - busAt().z, 20);
    EXPECT_FALSE(stop.completed);

    car.transform().setPosition({30, 0.75f, -40}); // off the road
    EXPECT_TRUE(driveUntil([&] { return stop.completed; }, 60));
}

TEST_F(AutopilotTest, SwingsOutRoundAnOilBarrelInItsLane) {
    makeControls(vehicle::kSteeringWheelLayout);
    buildRoads();
    TestStop& stop = buildStop(kStop);
    Object& barrel = scene->createObject("oilbarrel_1");
    barrel.setTag("oilbarrel");
    barrel.transform().setPosition({0.5f, 0, 45});
    auto& zone = barrel.addComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = Vec3(1, 3, 1);
    zone.center = Vec3(0, 1.5f, 0);
    auto& hits = barrel.addComponent<TestBarrel>();
    frames(10);

    EXPECT_TRUE(driveUntil([&] { return stop.completed; }, 90));
    EXPECT_EQ(hits.hits, 0);
}

TEST_F(AutopilotTest, DrivesStraightAtAStopOffTheRoads) {
    makeControls(vehicle::kSteeringWheelLayout);
    TestStop& stop = buildStop({25, 0, 70});
    frames(10);
    EXPECT_TRUE(driveUntil([&] { return stop.completed; }, 60))
        << "the bus is at " << busAt().x << ", " << busAt().z << ", "
        << Autopilot::describe(pilot.doing());
}

} // namespace
