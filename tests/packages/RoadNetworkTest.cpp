// The road network: places along lanes, the nearest place to a point, and routes by driven
// length through junctions, as the traffic and a driver use them.

#include <engine/core/Core.h>
#include <packages/traffic/RoadNetwork.h>

#include <gtest/gtest.h>

#include <vector>

namespace road_network_test {

using engine::Vec3;
using traffic::LanePlace;
using traffic::RoadNetwork;

namespace {

class Roads : public ::testing::Test {
protected:
    Roads() {
        e.createScene();
        roads = &e.createObject("RoadNetwork").addComponent<RoadNetwork>();
    }
    engine::Engine e;
    RoadNetwork* roads = nullptr;
};

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Roads, PlacesAlongABentLaneAreMeasuredByDrivenLength) {
    int lane = roads->addLane({{0, 0, 0}, {0, 0, 100}, {30, 0, 140}}); // 100 m, then 50 m
    EXPECT_FLOAT_EQ(roads->length(lane), 150);
    expectNear(roads->pointAt(lane, 50), {0, 0, 50});
    expectNear(roads->pointAt(lane, 125), {15, 0, 120});
    expectNear(roads->pointAt(lane, -5), {0, 0, 0});     // clamped to the start
    expectNear(roads->pointAt(lane, 999), {30, 0, 140}); // and to the end
    expectNear(roads->directionAt(lane, 10), {0, 0, 1});
    expectNear(roads->directionAt(lane, 140), {0.6f, 0, 0.8f});
}

TEST_F(Roads, DirectionIsHorizontalOnAHill) {
    int lane = roads->addLane({{0, 0, 0}, {0, 30, 40}});
    expectNear(roads->directionAt(lane, 10), {0, 0, 1});
    expectNear(roads->pointAt(lane, 25), {0, 15, 20});
}

TEST_F(Roads, NearestPlaceIsByHorizontalDistanceAndCanRespectHeading) {
    int north = roads->addLane({{0, 0, 0}, {0, 0, 100}});
    int south = roads->addLane({{4, 0, 100}, {4, 0, 0}});
    // A point above the road and nearer the southbound lane.
    LanePlace any = roads->nearest({3, 20, 30});
    EXPECT_EQ(any.lane, south);
    EXPECT_NEAR(any.distance, 70, 1e-3f);
    expectNear(any.point, {4, 0, 30});
    // Heading north, the southbound lane runs against us.
    LanePlace ahead = roads->nearest({3, 0, 30}, {0, 0, 1});
    EXPECT_EQ(ahead.lane, north);
    EXPECT_NEAR(ahead.distance, 30, 1e-3f);
}

TEST_F(Roads, AnEmptyNetworkIsNowhere) {
    EXPECT_EQ(roads->nearest({1, 2, 3}).lane, -1);
    EXPECT_TRUE(roads->route({}, {}).empty());
    EXPECT_FLOAT_EQ(roads->length(0), 0);
}

// A square loop of four 100 m lanes (a -> b -> c -> d -> a), a longer way round beside b
// (from the end of a to the start of c, about 156 m) and a dead-end spur off c.
class Loop : public Roads {
protected:
    Loop() {
        a = roads->addLane({{0, 0, 0}, {0, 0, 100}});
        b = roads->addLane({{0, 0, 100}, {100, 0, 100}});
        c = roads->addLane({{100, 0, 100}, {100, 0, 0}});
        d = roads->addLane({{100, 0, 0}, {0, 0, 0}});
        spur = roads->addLane({{100, 0, 0}, {200, 0, 0}});
        detour = roads->addLane({{0, 0, 100}, {50, 0, 160}, {100, 0, 100}}, 4);
        roads->connect(a, b);
        roads->connect(a, detour);
        roads->connect(detour, c);
        roads->connect(b, c);
        roads->connect(c, d);
        roads->connect(c, spur);
        roads->connect(d, a);
        roads->connect(d, a); // a repeated connection is kept once
    }
    LanePlace at(int lane, float distance) {
        return {lane, distance, roads->pointAt(lane, distance)};
    }
    int a, b, c, d, spur, detour;
};

TEST_F(Loop, RoutesFollowTheLanesToTheTarget) {
    struct Case {
        LanePlace from, to;
        std::vector<int> route;
    } cases[] = {
        {at(a, 10), at(a, 90), {a}},
        {at(a, 10), at(c, 50), {a, b, c}},
        {at(b, 50), at(spur, 20), {b, c, spur}},
        {at(a, 90), at(a, 10), {a, b, c, d, a}}, // behind us: once round the loop
        {at(spur, 10), at(a, 10), {}},           // a dead end reaches nothing
    };
    for (const auto& k : cases)
        EXPECT_EQ(roads->route(k.from, k.to), k.route) << "to lane " << k.to.lane;
    EXPECT_EQ(roads->lanes[a].next.size(), 2u);
    EXPECT_EQ(roads->lanes[d].next.size(), 1u);
}

TEST_F(Loop, RouteTakesTheShorterOfTwoWays) {
    // Bend b out so far (about 224 m) that the detour becomes the shorter way.
    roads->lanes[b].points = {{0, 0, 100}, {50, 0, 200}, {100, 0, 100}};
    EXPECT_EQ(roads->route(at(a, 0), at(c, 10)), (std::vector<int>{a, detour, c}));
}

} // namespace

} // namespace road_network_test
