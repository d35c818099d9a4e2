// Cost of one physics step in a level-sized scene: the player's bus on six wheel colliders, 20
// (or 80) traffic vehicles on four each, all driving round their own loops, 200 static boxes and
// 50 trigger zones on the loops. The counters split the step into Bullet's own stepping, our wheel
// colliders, the rest of our bookkeeping, and the report delivery.

#include "PhysicsCounters.h"

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// Holds a vehicle at a cruising speed on a fixed steering lock, like traffic on a loop.
class Cruise : public Component {
public:
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> driven, steered;
    float speed = 10;
    float torque = 300;
    float steer = 10;

    void fixedUpdate() override {
        const float v = glm::length(body->velocity());
        for (WheelCollider* w : driven)
            w->motorTorque = v < speed ? torque : 0;
        for (WheelCollider* w : steered)
            w->steerAngle = steer;
    }
};

// Counts what enters a zone, as the pick points and props do.
class Zone : public Component {
public:
    int entered = 0, stays = 0;
    void onTriggerEnter(Collider&) override { ++entered; }
    void onTriggerStay(Collider&) override { ++stays; }
};

Object& makeCar(Scene& s, const Vec3& pos, const Vec3& size, float mass,
                const std::vector<Vec3>& wheelMounts, int steeredWheels, float radius, float steer,
                float spring) {
    Object& car = s.createObject("car");
    car.transform().setPosition(pos);
    auto& box = car.addComponent<BoxCollider>();
    box.size = size;
    box.center = Vec3(0, size.y * 0.5f + 0.2f, 0);
    auto& rb = car.addComponent<Rigidbody>();
    rb.mass = mass;
    auto& cruise = car.addComponent<Cruise>();
    cruise.body = &rb;
    cruise.steer = steer;
    cruise.torque = mass * 0.5f;
    for (size_t i = 0; i < wheelMounts.size(); ++i) {
        Object& w = s.createObject("WheelCollider", &car);
        w.transform().setLocalPosition(wheelMounts[i]);
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = radius;
        wc.suspensionSpring.spring = spring;
        wc.suspensionSpring.damper = spring / 8;
        if (static_cast<int>(i) < steeredWheels) {
            cruise.steered.push_back(&wc);
            cruise.driven.push_back(&wc);
        }
    }
    rb.setCenterOfMass(rb.centerOfMass() + Vec3(0, -size.y * 0.5f, 0));
    return car;
}

struct Level {
    Engine engine;
    PhysicsSystem* physics = nullptr;

    explicit Level(int vehicles) {
        Scene& s = engine.createScene("bench");
        Object& ground = s.createObject("road");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = Vec3(1000, 1, 1000);

        // Loops on a grid, 60 m apart: the bus on the first, traffic on the others.
        const float loopRadius = 15;
        const int columns = vehicles <= 20 ? 5 : 9;
        const float corner = static_cast<float>(columns - 1) * 30;
        int zones = 0, boxes = 0;
        for (int i = 0; i <= vehicles; ++i) {
            const Vec3 centre(static_cast<float>(i % columns) * 60 - corner, 0,
                              static_cast<float>(i / columns) * 60 - corner);
            // Heading +z and steering right, round the centre.
            const Vec3 start = centre + Vec3(-loopRadius, 0.7f, 0);
            if (i == 0) {
                const std::vector<Vec3> mounts{{1.1f, 0, 3.5f},  {-1.1f, 0, 3.5f},
                                               {1.1f, 0, -2.0f}, {-1.1f, 0, -2.0f},
                                               {1.1f, 0, -3.5f}, {-1.1f, 0, -3.5f}};
                makeCar(s, start, {2.5f, 3, 12}, 12000, mounts, 2, 0.55f,
                        std::atan(7.0f / loopRadius) * math::kRad2Deg, 300000);
            } else {
                const std::vector<Vec3> mounts{
                    {0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}};
                makeCar(s, start, {1.8f, 1.2f, 4.2f}, 1200, mounts, 2, 0.35f,
                        std::atan(2.8f / loopRadius) * math::kRad2Deg, 35000);
            }
            // Zones across the loop, which the vehicle drives through.
            for (int k = 0; k < 3 && zones < 50; ++k, ++zones) {
                const float a = static_cast<float>(k) * 2.1f;
                Object& z = s.createObject("pickpoint");
                z.transform().setPosition(centre + Vec3(std::cos(a), 0, std::sin(a)) * loopRadius +
                                          Vec3(0, 1, 0));
                auto& trigger = z.addComponent<BoxCollider>();
                trigger.isTrigger = true;
                trigger.size = Vec3(6, 2, 6);
                z.addComponent<Zone>();
            }
            // Scenery inside the loop, clear of the road.
            for (int k = 0; k < 10 && boxes < 200; ++k, ++boxes) {
                Object& b = s.createObject("house");
                b.transform().setPosition(centre + Vec3(static_cast<float>(k % 4) * 3 - 4.5f, 1,
                                                        static_cast<float>(k / 4) * 3 - 3));
                b.addComponent<BoxCollider>().size = Vec3(2);
            }
        }
        for (; zones < 50; ++zones) {
            Object& z = s.createObject("pickpoint");
            z.transform().setPosition({static_cast<float>(zones) * 10 - 300, 1, 300});
            auto& trigger = z.addComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = Vec3(6, 2, 6);
        }
        for (; boxes < 200; ++boxes) {
            Object& b = s.createObject("house");
            b.transform().setPosition({static_cast<float>(boxes) * 5 - 300, 1, -300});
            b.addComponent<BoxCollider>().size = Vec3(2);
        }
        physics = engine.system<PhysicsSystem>();
        // Up to speed and round the loops before measuring.
        engine.run(5.0, 0.02);
        physics->resetStats();
        physics->setTiming(true);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state)
        level.engine.step(0.02);
    reportPhysicsSplit(state, level.physics->stats());
    int entered = 0;
    for (Zone* z : level.engine.findObjectsOfType<Zone>())
        entered += z->entered;
    state.counters["zone_entries"] = entered;
    const double wheels = 6 + 4 * static_cast<double>(state.range(0));
    state.counters["us_per_wheel"] = state.counters["wheels_us"].value / wheels;
    // Our wheel code against Bullet's own stepping in the same run: kept at 0.6 at most.
    state.counters["wheels_per_bullet"] =
        state.counters["wheels_us"].value / state.counters["bullet_us"].value;
}
BENCHMARK(BM_PhysicsStep)
    ->ArgName("vehicles")
    ->Arg(20)
    ->Arg(80)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
