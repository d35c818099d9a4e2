// The speed the driver plans along its line: the open road at cruising speed, slower ahead of a
// bend, and the same answer for the same place however the line was asked about before (the
// line keeps what it worked out about its bends from one frame to the next).

#include <app/autopilot/SpeedPlan.h>

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace

} // namespace speed_plan_test
