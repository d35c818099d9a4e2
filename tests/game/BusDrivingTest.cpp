// The player's bus in the real level scenes: it stands on its road once spawned, drives along
// it on the keyboard, carries the names and tags the level's zones look for, and looks and
// sounds like it drives.

#include "GameFixture.h"

#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/EngineSound.h>

#include <cmath>
#include <string>

namespace bus_driving_test {

using namespace gametest;
using engine::Key;
using engine::Object;
using engine::Vec3;

namespace {

// A pivot's turn about its y axis, in degrees from -180 to 180.
float turn(const engine::Transform& t) {
    return std::remainder(t.localEulerAngles().y, 360.0f);
}

class BusInLevel : public GameTest {
protected:
    ~BusInLevel() override { releaseKeys(); }

    // The level scene after the tap, once the bus has been spawned and has settled.
    Object& spawnedBus(int buildIndex) {
        loadLevelScene(buildIndex);
        tapToStart();
        seconds(0.5);
        Object* bus = object("Bus 2");
        if (!bus || !bus->activeInHierarchy()) throw std::logic_error("no bus spawned");
        seconds(1);
        return *bus;
    }
    void key(Key k, bool down) { e.input().key(k, down); }
    void releaseKeys() {
        for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space})
            key(k, false);
        frames(1);
    }
    static vehicle::CarController& car(Object& bus) {
        return *bus.getComponent<vehicle::CarController>();
    }
};

// Spawned just above the road, the bus settles onto it on all four wheels; three seconds on
// the up key take it along the road ahead, neither sinking into it nor lifting off.
TEST_F(BusInLevel, InEveryLevelItStandsOnItsRoadAndDrivesAlongIt) {
    for (int index = 2; index <= 11; ++index) {
        SCOPED_TRACE("scene" + std::to_string(index - 1));
        Object& bus = spawnedBus(index);
        auto wheels = bus.getComponentsInChildren<engine::WheelCollider>();
        ASSERT_EQ(wheels.size(), 4u);
        for (engine::WheelCollider* w : wheels) {
            engine::WheelHit hit;
            ASSERT_TRUE(w->getGroundHit(hit)) << w->gameObject().name();
            ASSERT_NE(hit.collider, nullptr);
            EXPECT_EQ(hit.collider->gameObject().name().rfind("road_", 0), 0u)
                << w->gameObject().name() << " stands on " << hit.collider->gameObject().name();
        }
        const Vec3 start = bus.transform().position();
        const Vec3 ahead = bus.transform().forward();
        // The spawn point is 5 cm above the road; the bus settles onto it.
        EXPECT_NEAR(start.y, object("spawnPoint")->transform().position().y - 0.05f, 0.05f);
        EXPECT_EQ(engine::math::roundToInt(car(bus).currentSpeed), 0);

        key(Key::Up, true);
        seconds(3);
        EXPECT_GT(car(bus).currentSpeed, 10);
        const Vec3 moved = bus.transform().position() - start;
        EXPECT_GT(glm::dot(moved, ahead), 8) << "along the road";
        EXPECT_LT(glm::length(moved - ahead * glm::dot(moved, ahead)), 0.5f) << "straight on";
        EXPECT_NEAR(bus.transform().position().y, start.y, 0.05f);
        EXPECT_GT(bus.transform().up().y, 0.99f);
        for (engine::WheelCollider* w : wheels)
            EXPECT_TRUE(w->isGrounded()) << w->gameObject().name();
        releaseKeys();
    }
}

// The pick points look for exactly one collider tagged "carbody"; the fall zones for the
// object tagged "PlyerBus", the coins for one named "Bus 2", the passengers and explosives for
// the one tagged "Player". All are parts of the one ten-tonne body.
TEST_F(BusInLevel, ItsCollidersCarryTheTagsAndNameTheZonesLookFor) {
    Object& bus = spawnedBus(2);
    auto* body = bus.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 10000);
    EXPECT_LT(body->centerOfMass().y, 1.2f) << "its weight sits low";
    int carbody = 0;
    bool root = false, chassis = false;
    for (engine::Collider* c : bus.getComponentsInChildren<engine::Collider>()) {
        EXPECT_EQ(c->attachedRigidbody(), body) << c->gameObject().name();
        carbody += c->gameObject().compareTag("carbody") ? 1 : 0;
        root = root || (&c->gameObject() == &bus && bus.compareTag("Player"));
        chassis = chassis || c->gameObject().compareTag("PlyerBus");
    }
    EXPECT_EQ(carbody, 1);
    EXPECT_TRUE(root);
    EXPECT_TRUE(chassis);
}

// Driving with the wheel turned: the front wheels of the model turn with the steering, all
// of them roll, and the engine's hum rises; a pause silences it until the game goes on.
TEST_F(BusInLevel, ItsWheelsSteerAndRollAndItsEngineHums) {
    Object& bus = spawnedBus(2);
    auto* hum = bus.getComponent<engine::AudioSource>();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_TRUE(hum->loop);
    const float idle = hum->pitch;
    auto pivot = [&](const char* name) {
        return bus.transform().find("body/busModel/" + std::string(name));
    };
    ASSERT_NE(pivot("wheel_FL"), nullptr);
    const engine::Quat tyreBefore = pivot("wheel_RL")->find("tyre")->localRotation();

    key(Key::Up, true);
    key(Key::Left, true);
    seconds(2);
    const float steer = car(bus).steerAngle;
    EXPECT_LT(steer, -5);
    for (const char* front : {"wheel_FL", "wheel_FR"})
        EXPECT_NEAR(turn(*pivot(front)), steer, 0.5f) << front;
    EXPECT_NEAR(turn(*pivot("wheel_RL")), 0, 0.5f);
    const engine::Quat tyreAfter = pivot("wheel_RL")->find("tyre")->localRotation();
    EXPECT_LT(std::fabs(glm::dot(tyreAfter, tyreBefore)), 0.999f) << "the tyre rolls";
    EXPECT_GT(hum->pitch, idle + 0.1f);

    click("btn_pause");
    EXPECT_FALSE(hum->isPlaying());
    click("btn_resume");
    frames(1);
    EXPECT_TRUE(hum->isPlaying());
}

} // namespace

} // namespace bus_driving_test
