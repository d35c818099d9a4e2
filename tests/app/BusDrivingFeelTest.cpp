// How the game's own bus drives on flat road, under the keyboard: it slows clearly when the
// gas is lifted, still pulls away briskly, turns in a city bus's circle at a crawl, and on
// full lock turns quickly in town and steadily at speed without gaining speed or tipping.

#include "../packages/BusFixture.h"

#include <content/scenes/BusTemplate.h>
#include <engine/render/MeshRenderer.h>

#include <cmath>

namespace bus_driving_feel_test {

namespace {

using engine::Key;
using engine::Object;
using engine::Vec3;

class BusDrivingFeel : public bustest::BusTest {
protected:
    BusDrivingFeel() {
        bus = &content::busTemplate(*scene);
        bus->setActive(true);
        body = bus->getComponent<engine::Rigidbody>();
        seconds(0.5); // settled on its springs
    }
    float kmh() const { return glm::length(body->velocity()) * 3.6f; }
    float heading() const {
        const Vec3 f = bus->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The gas held only while the bus is below `speed` km/h, for `s` seconds.
    void cruise(float speed, double s) {
        for (int i = 0, n = static_cast<int>(s / bustest::kFrame + 0.5); i < n; ++i) {
            key(Key::Up, kmh() < speed);
            e.step(bustest::kFrame);
        }
    }
    // Full gas until the bus reaches `speed` km/h (or the time runs out); the seconds it took.
    double reach(float speed, double within = 30) {
        key(Key::Up, true);
        double t = 0;
        for (; kmh() < speed && t < within; t += bustest::kFrame)
            e.step(bustest::kFrame);
        key(Key::Up, false);
        return t;
    }

    Object* bus = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(BusDrivingFeel, LiftingTheGasAt46SlowsItBelow25Within10Seconds) {
    ASSERT_LT(reach(46), 30);
    seconds(10);
    EXPECT_LT(kmh(), 25);
    EXPECT_GT(kmh(), 3) << "it should roll on, not stop as if braked";
}

TEST_F(BusDrivingFeel, FullGasPullsAwayBriskly) {
    key(Key::Up, true);
    seconds(4);
    EXPECT_GT(kmh(), 15);
    key(Key::Up, false);
    EXPECT_LT(reach(46), 15 - 4);
}

TEST_F(BusDrivingFeel, AtACrawlOnFullLockItTurnsInACityBussCircle) {
    reach(8);
    key(Key::Right, true);
    cruise(8, 3); // into the turn at a steady speed
    // The circle through three points of its path, a quarter turn apart.
    std::vector<Vec3> points;
    double t = 0;
    const float start = heading();
    for (int i = 0; i < 3; ++i) {
        while (std::fabs(std::remainder(heading() - start, 360.0f)) <
                   40.0f * static_cast<float>(i) &&
               t < 60) {
            cruise(8, bustest::kFrame);
            t += bustest::kFrame;
        }
        points.push_back(bus->transform().position());
    }
    const Vec3 a = points[0], b = points[1], c = points[2];
    const float ab = glm::distance(a, b), bc = glm::distance(b, c), ca = glm::distance(c, a);
    const float area = 0.5f * glm::length(glm::cross(b - a, c - a));
    ASSERT_GT(area, 0.1f);
    const float radius = ab * bc * ca / (4 * area);
    EXPECT_GT(radius, 10.5f);
    EXPECT_LT(radius, 13.5f);
}

// Reached with the gas, then the steering held full right, at that speed or with the gas held
// or lifted.
enum class Gas { Cruise, Held, Lifted };
struct FullLock {
    float kmh;
    Gas gas;
    float slowestTurn, fastestTurn; // degrees a second
};

class BusOnFullLock : public BusDrivingFeel, public ::testing::WithParamInterface<FullLock> {};

TEST_P(BusOnFullLock, TurnsAtABussRateWithoutSpeedingUpOrTipping) {
    const FullLock c = GetParam();
    ASSERT_LT(reach(c.kmh), 30);
    const float entry = kmh();
    key(Key::Right, true);
    auto drive = [&] {
        if (c.gas == Gas::Cruise)
            key(Key::Up, kmh() < c.kmh);
        else
            key(Key::Up, c.gas == Gas::Held);
        e.step(bustest::kFrame);
    };
    for (int i = 0; i < 60; ++i)
        drive(); // the wheels turn to full lock
    const float before = heading();
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        drive();
        fastest = std::max(fastest, kmh());
        EXPECT_GT(bus->transform().up().y, 0.9f) << "leaning over, frame " << i;
    }
    const float rate = std::remainder(heading() - before, 360.0f);
    EXPECT_GT(rate, c.slowestTurn) << "at " << kmh() << " km/h";
    EXPECT_LT(rate, c.fastestTurn) << "at " << kmh() << " km/h";
    if (c.gas != Gas::Cruise) {
        EXPECT_LE(fastest, entry + 0.5f) << "it speeds up through the turn";
    }
}

std::string caseName(const ::testing::TestParamInfo<FullLock>& info) {
    static const char* const gas[] = {"", "GasHeld", "GasLifted"};
    return "At" + std::to_string(static_cast<int>(info.param.kmh)) +
           gas[static_cast<int>(info.param.gas)];
}

INSTANTIATE_TEST_SUITE_P(Speeds, BusOnFullLock,
                         ::testing::Values(FullLock{30, Gas::Cruise, 25, 60},
                                           FullLock{60, Gas::Cruise, 12, 15},
                                           FullLock{60, Gas::Held, 11, 16},
                                           FullLock{60, Gas::Lifted, 11, 16}),
                         caseName);

} // namespace

namespace {

// The cab's steering wheel turns with the steered wheels, the speedometer's needle with the
// speed, in the copy of the bus that drives.
TEST_F(BusDrivingFeel, TheCabsWheelAndNeedleFollowTheSteeringAndTheSpeed) {
    auto find = [&](const char* name) {
        for (auto* r : bus->getComponentsInChildren<engine::MeshRenderer>())
            if (r->gameObject().name() == name) return &r->gameObject();
        return static_cast<Object*>(nullptr);
    };
    Object* wheel = find("cabSteeringWheel");
    Object* needle = find("cabNeedle");
    ASSERT_TRUE(wheel && needle);
    // The angle a part's local x axis has turned about its local z axis, anticlockwise.
    auto turned = [](const Object& o, const engine::Quat& rest) {
        const Vec3 x = glm::inverse(rest) * o.transform().localRotation() * Vec3(1, 0, 0);
        return glm::degrees(std::atan2(x.y, x.x));
    };
    const engine::Quat wheelRest = wheel->transform().localRotation();
    frames(2);
    const engine::Quat needleRest = engine::math::identity();
    EXPECT_NEAR(turned(*needle, needleRest), 120, 1) << "at a standstill";
    reach(40);
    key(Key::Up, false);
    key(Key::Right, true);
    frames(4); // the wheels on their way to the lock, the rim less than half a turn round
    EXPECT_LT(turned(*wheel, wheelRest), -20) << "the rim turns clockwise to the right";
    EXPECT_GT(turned(*wheel, wheelRest), -170);
    auto* car = bus->getComponent<vehicle::CarController>();
    EXPECT_NEAR(turned(*needle, needleRest), 120 - 3 * car->currentSpeed, 2);
}

} // namespace

} // namespace bus_driving_feel_test
