// The speed the driver plans along its line: the open road at cruising speed, slower ahead of a
// bend, and the same answer for the same place however the line was asked about before (the
// line keeps what it worked out about its bends from one frame to the next).

#include <app/autopilot/SpeedPlan.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace speed_plan_test {

namespace {

using app::autopilot::Path;
using app::autopilot::plannedSpeed;
using engine::Vec3;

// 100 m north, a right-hand bend of 20 m radius, then 100 m east; a point every 2 m, as the
// route planner lays them.
std::vector<Vec3> roadWithABend() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 50; ++i)
        points.push_back({0, 0, 2.0f * static_cast<float>(i)});
    for (int i = 1; i <= 16; ++i) {
        const float a = static_cast<float>(i) / 16 * engine::math::kPi / 2;
        points.push_back({20 - 20 * std::cos(a), 0, 100 + 20 * std::sin(a)});
    }
    for (int i = 1; i <= 50; ++i)
        points.push_back({20 + 2.0f * static_cast<float>(i), 0, 120});
    return points;
}

TEST(SpeedPlanTest, CruisesOnTheOpenRoadAndSlowsAheadOfABend) {
    const Path road(roadWithABend());
    const app::autopilot::SpeedLimits limits;
    EXPECT_EQ(plannedSpeed(road, 0, std::nullopt, std::nullopt, limits), limits.cruise);
    EXPECT_LT(plannedSpeed(road, 80, std::nullopt, std::nullopt, limits), limits.cruise);
    EXPECT_LT(plannedSpeed(road, 105, std::nullopt, std::nullopt, limits), limits.cruise / 2);
    EXPECT_EQ(plannedSpeed(road, 200, std::nullopt, std::nullopt, limits), limits.cruise);
}

TEST(SpeedPlanTest, GivesTheSameSpeedForAPlaceWhateverWasAskedBefore) {
    const Path kept(roadWithABend());
    // Along the bend and back, in steps that land the sample points on other segments.
    for (float along : {60.0f, 75.3f, 80.1f, 90.7f, 104.2f, 81.9f, 75.0f, 60.5f, 98.0f}) {
        const Path fresh(roadWithABend());
        EXPECT_EQ(plannedSpeed(kept, along, std::nullopt, std::nullopt),
                  plannedSpeed(fresh, along, std::nullopt, std::nullopt))
            << "at " << along;
    }
}

// 60 m north in half-metre steps, drifting a little east over its last 20 m, a left-hand bend
// of 15 m radius, 30 m west in steps of 3 m, a gentle right-hand curve of 80 m radius: straight
// stretches of short and long segments, slight turns and real bends one after another.
std::vector<Vec3> roadOfManyKinds() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 120; ++i) {
        const float z = 0.5f * static_cast<float>(i);
        points.push_back({z > 40 ? (z - 40) * (z - 40) * 0.002f : 0, 0.2f, z});
    }
    const Vec3 corner = points.back();
    for (int i = 1; i <= 20; ++i) {
        const float a = static_cast<float>(i) / 20 * engine::math::kPi / 2;
        points.push_back(corner + Vec3{-15 + 15 * std::cos(a), 0, 15 * std::sin(a)});
    }
    const Vec3 west = points.back();
    for (int i = 1; i <= 10; ++i)
        points.push_back(west + Vec3{-3.0f * static_cast<float>(i), 0, 0});
    const Vec3 curve = points.back();
    for (int i = 1; i <= 30; ++i) {
        const float a = static_cast<float>(i) / 30 * engine::math::kPi / 3;
        points.push_back(curve + Vec3{-80 * std::sin(a), 0, 80 - 80 * std::cos(a)});
    }
    return points;
}

// The plan measured at every step of its walk, each end of the span searched for afresh: what
// stepping over straight stretches must not change.
float plannedEveryStep(const Path& path, float along, std::optional<float> stopAt,
                       const app::autopilot::SpeedLimits& limits) {
    auto bendSpeed = [&](float k) {
        const float grip = std::sqrt(limits.sideways / k);
        const float need = std::atan(k * limits.wheelbase * 1.15f) * engine::math::kRad2Deg;
        if (need >= limits.lowSpeedLock) return std::min(grip, limits.crawl);
        if (need <= limits.highSpeedLock) return grip;
        const float kmh = limits.lockFadeSpeed * (limits.lowSpeedLock - need) /
                          (limits.lowSpeedLock - limits.highSpeedLock);
        return std::min(grip, std::max(kmh / 3.6f, limits.crawl));
    };
    float v = limits.cruise;
    const float horizon = limits.cruise * limits.cruise / (2 * limits.braking) + 10;
    const float end = stopAt ? std::min(*stopAt, along + horizon) : along + horizon;
    for (float s = along; s <= end; s += 2) {
        const Vec3& a = path.segmentDirection(path.segmentAt(s - 4));
        const Vec3& b = path.segmentDirection(path.segmentAt(s + 4));
        if (app::autopilot::turnsSlightly(a, b, 1e-4f * 4)) continue;
        const float k = app::autopilot::bendBetween(a, b, 4);
        if (k < 1e-4f) continue;
        const float bend = bendSpeed(k);
        v = std::min(v, std::sqrt(bend * bend + 2 * limits.braking * (s - along)));
    }
    if (stopAt) {
        const float d = *stopAt - limits.stopMargin - along;
        v = std::min(v, d <= 0 ? 0 : std::sqrt(2 * limits.braking * d));
    }
    return v;
}

// 40 m north in half-metre steps, then a sharp turn of 40 degrees at one corner and 40 m on:
// the bend is sharpest from the first place whose span reaches past the corner.
std::vector<Vec3> roadWithACorner() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 80; ++i)
        points.push_back({0, 0, 0.5f * static_cast<float>(i)});
    const float a = 40 * engine::math::kDeg2Rad;
    for (int i = 1; i <= 80; ++i)
        points.push_back(Vec3{0, 0, 40} +
                         0.5f * static_cast<float>(i) * Vec3{std::sin(a), 0, std::cos(a)});
    return points;
}

TEST(SpeedPlanTest, SteppingOverStraightStretchesPlansAsMeasuringEveryStepDoes) {
    const Path manyKinds(roadOfManyKinds()), corner(roadWithACorner());
    struct Case {
        const char* what;
        const Path& road;
        app::autopilot::SpeedLimits limits;
        std::optional<float> stopAt;
    };
    app::autopilot::SpeedLimits slow;
    slow.cruise = 8;
    const Case cases[] = {
        {"cruising, no stop", manyKinds, {}, std::nullopt},
        {"cruising to a stop past the bends", manyKinds, {}, manyKinds.length() - 5},
        {"slow, to a stop just past the first bend", manyKinds, slow, 110.0f},
        {"cruising up to a sharp corner", corner, {}, std::nullopt},
        {"slow up to a sharp corner", corner, slow, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float along = -6; along < c.road.length() + 6; along += 0.37f) {
            const float planned = plannedSpeed(c.road, along, c.stopAt, std::nullopt, c.limits);
            const float measured = plannedEveryStep(c.road, along, c.stopAt, c.limits);
            ASSERT_EQ(std::memcmp(&planned, &measured, sizeof planned), 0)
                << "at " << along << ": " << planned << " vs " << measured;
        }
    }
}

} // namespace

} // namespace speed_plan_test
