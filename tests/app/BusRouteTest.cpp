// The bus's route along the lanes follows the network as it is at each search: a lane end that
// moves away from a junction no longer joins there, and a new lane that meets it does.

#include <app/autopilot/BusRoute.h>

#include <gtest/gtest.h>

namespace bus_route_test {

namespace {

using engine::Vec3;

TEST(BusRouteTest, FollowsTheLanesAsTheyAreAtEachSearch) {
    traffic::RoadNetwork roads;
    const int north = roads.addLane({{0, 0, 0}, {0, 0, 100}});
    const int east = roads.addLane({{2, 0, 102}, {100, 0, 102}});
    const traffic::LanePlace from{north, 10, {0, 0, 10}};
    const traffic::LanePlace to{east, 50, {52, 0, 102}};
    ASSERT_FALSE(app::autopilot::busRoute(roads, from, to).empty());

    // The east road now starts far off: no junction leads into it.
    roads.lanes[static_cast<size_t>(east)].points = {{60, 0, 160}, {160, 0, 160}};
    EXPECT_TRUE(app::autopilot::busRoute(roads, from, to).empty());

    // A link from the end of the north road to the east road's new start joins them again.
    roads.addLane({{0, 0, 101}, {59, 0, 159}});
    const auto route = app::autopilot::busRoute(roads, from, to);
    ASSERT_FALSE(route.empty());
    EXPECT_NEAR(route.back().x, 110, 1);
    EXPECT_NEAR(route.back().z, 160, 1);
}

} // namespace

} // namespace bus_route_test
