#pragma once
// Small road networks for the traffic package's tests: flat ground, a RoadNetwork object to
// lay lanes on, the package's own cars, a standing bus-sized body tagged "Player" for the
// traffic to meet, and the checks the tests share (footprints that must never overlap, gaps
// between cars). Time goes by in frames of 1/60 s, as on a phone.

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficCar.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficLightPost.h>
#include <packages/traffic/TrafficVehicle.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace traffictest {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

inline constexpr double kFrame = 1.0 / 60;

// A rectangle on the ground, seen from above.
struct Box2 {
    Vec2 centre;
    Vec2 forward; // unit
    float halfLength, halfWidth;
};

inline Box2 boxOf(const engine::Transform& t, float length, float width) {
    const Vec3 p = t.position(), f = t.forward();
    return {{p.x, p.z}, glm::normalize(Vec2(f.x, f.z)), length / 2, width / 2};
}

// Whether two rectangles overlap by more than `slack` metres (separating axes).
inline bool overlaps(const Box2& a, const Box2& b, float slack = 0.02f) {
    const Vec2 d = b.centre - a.centre;
    for (const Box2* box : {&a, &b}) {
        for (Vec2 axis : {box->forward, Vec2(-box->forward.y, box->forward.x)}) {
            auto reach = [&](const Box2& r) {
                const Vec2 side(-r.forward.y, r.forward.x);
                return r.halfLength * std::abs(glm::dot(r.forward, axis)) +
                       r.halfWidth * std::abs(glm::dot(side, axis));
            };
            if (std::abs(glm::dot(d, axis)) >= reach(a) + reach(b) - slack) return false;
        }
    }
    return true;
}

// One small scene of roads; tests with a table of cases build one per case.
struct RoadScene {
    RoadScene() {
        scene = &e.createScene("roads");
        Object& ground = scene->createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = Vec3(4000, 1, 4000);
        roads = &scene->createObject("RoadNetwork").addComponent<traffic::RoadNetwork>();
    }

    traffic::TrafficVehicle& car(int lane, float distance, int seed = 1) {
        ++m_cars;
        auto& c =
            traffic::buildTrafficCar(*scene, "TrafficVehicle_" + std::to_string(m_cars), m_cars);
        c.lane = lane;
        c.distance = distance;
        c.seed = seed;
        return c;
    }

    // A bus-sized body (2.6 m by 11 m, ten tonnes) resting on the ground at `at`, turned
    // `heading` degrees from +z, tagged as the player's vehicle.
    Object& bus(const Vec3& at, float heading = 0) {
        Object& b = scene->createObject("Bus 2");
        b.setTag("Player");
        b.transform().setPositionAndRotation(at, engine::math::euler(0, heading, 0));
        auto& shell = b.addComponent<engine::BoxCollider>();
        shell.size = Vec3(2.6f, 3, 11);
        shell.center = Vec3(0, 1.5f, 0);
        b.addComponent<engine::Rigidbody>().mass = 10000;
        return b;
    }

    static Box2 boxOf(const traffic::TrafficVehicle& c) {
        return traffictest::boxOf(c.transform(), c.length, c.width);
    }
    static Box2 busBox(const Object& b) { return traffictest::boxOf(b.transform(), 11, 2.6f); }

    // Bumper-to-bumper gap between two cars on one straight line.
    static float gap(const traffic::TrafficVehicle& a, const traffic::TrafficVehicle& b) {
        return glm::distance(a.transform().position(), b.transform().position()) -
               (a.length + b.length) / 2;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Runs frame by frame for `s` seconds, calling check() after each.
    template <class Check>
    void seconds(double s, Check&& check) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) {
            e.step(kFrame);
            check();
        }
    }

    // What `cars` did over a run: pairs found overlapping (summed over the frames) and the
    // metres each one drove.
    struct Watch {
        int overlapping = 0;
        std::vector<float> driven;
    };
    // Runs frame by frame for `s` seconds, watching every pair of `cars` after each frame.
    Watch watch(const std::vector<traffic::TrafficVehicle*>& cars, double s) {
        Watch run;
        run.driven.assign(cars.size(), 0);
        std::vector<Vec3> last;
        for (const traffic::TrafficVehicle* c : cars)
            last.push_back(c->transform().position());
        seconds(s, [&] {
            for (size_t i = 0; i < cars.size(); ++i) {
                const Vec3 p = cars[i]->transform().position();
                run.driven[i] += glm::distance(p, last[i]);
                last[i] = p;
                for (size_t j = 0; j < i; ++j)
                    run.overlapping += overlaps(boxOf(*cars[i]), boxOf(*cars[j])) ? 1 : 0;
            }
        });
        return run;
    }

    engine::Engine e;
    engine::Scene* scene = nullptr;
    traffic::RoadNetwork* roads = nullptr;

private:
    int m_cars = 0;
};

class TrafficTest : public ::testing::Test, public RoadScene {};

} // namespace traffictest
