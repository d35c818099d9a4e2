// A level's traffic as a scene builder puts it down: the spawner beside the road network, the
// cars it spreads over the lanes and how they get on together, and the route markers.

#include "TrafficFixture.h"

#include <engine/render/ParticleEmitter.h>
#include <packages/traffic/RouteMarker.h>
#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficSpawner.h>

#include <vector>

namespace traffictest::traffic_spawner_test {
namespace {

using traffic::TrafficSpawner;
using traffic::TrafficVehicle;

// A one-way ring round a block 120 m square, clockwise seen from above, with a diagonal
// short cut from its south-west corner to its north-east one (a fork there, a merge at the
// end) and a light where the ring's east side ends.
void blockWithShortCut(traffic::RoadNetwork& roads, engine::Scene& scene) {
    const Vec3 sw{0, 0, 0}, nw{0, 0, 120}, ne{120, 0, 120}, se{120, 0, 0};
    const int west = roads.addLane({sw, nw}, 10);
    const int north = roads.addLane({nw, ne}, 10);
    const int east = roads.addLane({ne, se}, 10);
    const int south = roads.addLane({se, sw}, 10);
    const int shortCut = roads.addLane({sw, {60, 0, 60}, ne}, 8);
    roads.connect(west, north);
    roads.connect(north, east);
    roads.connect(east, south);
    roads.connect(south, west);
    roads.connect(south, shortCut);
    roads.connect(shortCut, east);
    auto& light = traffic::buildTrafficLight(scene, "TrafficLight_1", {117, 0, 3}, {0, 0, 1});
    light.greenSeconds = 8;
    light.redSeconds = 8;
    roads.lanes[static_cast<size_t>(east)].light = &light.gameObject();
}

TEST_F(TrafficTest, TheSpawnerSpreadsItsCarsOverTheLanesClearOfEachOtherAndOfTheBusStart) {
    blockWithShortCut(*roads, *scene);
    Object& busStart = scene->createObject("spawnPoint");
    busStart.transform().setPosition({0, 0, 60});
    auto& spawner = roads->gameObject().addComponent<TrafficSpawner>();
    spawner.count = 12;
    spawner.keepClearOf = &busStart;
    frames(1);

    ASSERT_EQ(spawner.spawned.size(), 12u);
    for (size_t i = 0; i < spawner.spawned.size(); ++i) {
        const TrafficVehicle& car = *spawner.spawned[i];
        EXPECT_EQ(car.gameObject().name(), "TrafficVehicle_" + std::to_string(i + 1));
        EXPECT_EQ(car.seed, spawner.seed + static_cast<int>(i));
        EXPECT_EQ(car.gameObject().tag(), "Untagged");
        EXPECT_TRUE(car.gameObject().getComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(car.gameObject().getComponentsInChildren<engine::MeshRenderer>().empty());
        const Vec3 at = car.transform().position();
        EXPECT_LT(glm::distance(at, roads->nearest(at).point), 0.7f);
        EXPECT_GE(glm::distance(at, busStart.transform().position()), spawner.keepClearRadius);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(at, spawner.spawned[j]->transform().position()),
                      car.length + spawner.minimumGap);
    }
}

TEST_F(TrafficTest, ABlockFullOfTrafficRunsForMinutesWithoutACarOverlappingAnother) {
    blockWithShortCut(*roads, *scene);
    auto& spawner = roads->gameObject().addComponent<TrafficSpawner>();
    spawner.count = 14;
    spawner.minimumGap = 4;
    frames(1);
    ASSERT_EQ(spawner.spawned.size(), 14u);
    std::vector<TrafficVehicle*> cars;
    for (auto& c : spawner.spawned)
        cars.push_back(c.get());
    const Watch run = watch(cars, 120);
    EXPECT_EQ(run.overlapping, 0);
    // Nobody stuck: every car went round the block (400 m) more than once, lights and all.
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(run.driven[i], 500) << cars[i]->gameObject().name();
}

TEST_F(TrafficTest, TheSpawnerCopiesItsCarTemplate) {
    const int lane = roads->addLane({{0, 0, 0}, {0, 0, 500}}, 10);
    Object& van = scene->createObject("van");
    van.addComponent<engine::Rigidbody>().isKinematic = true;
    van.addComponent<engine::BoxCollider>().size = Vec3(2, 2.4f, 6);
    van.addComponent<TrafficVehicle>().length = 6;
    van.setActive(false);
    auto& spawner = roads->gameObject().addComponent<TrafficSpawner>();
    spawner.count = 3;
    spawner.carTemplate = &van;
    seconds(2);
    ASSERT_EQ(spawner.spawned.size(), 3u);
    for (auto& car : spawner.spawned) {
        EXPECT_NE(&car->gameObject(), &van);
        EXPECT_EQ(car->length, 6);
        EXPECT_EQ(car->lane, lane);
        EXPECT_GT(car->speed, 0);
    }
    EXPECT_FALSE(van.activeSelf());
}

TEST_F(TrafficTest, RouteMarkersAlongTheLanesAreTaggedPDAndDrawThroughTheirEmittersRenderer) {
    roads->addLane({{0, 0, 0}, {0, 0, 100}});
    roads->addLane({{3.5f, 0, 60}, {3.5f, 0, 0}});
    const std::vector<Object*> markers = traffic::buildRouteMarkers(*scene, *roads, 40);
    ASSERT_EQ(markers.size(), 3u); // at 20 and 60 m along the first, at 20 m along the second
    EXPECT_EQ(markers[2]->name(), "PD_3");
    EXPECT_NEAR(markers[2]->transform().position().z, 40, 1e-4f);
    seconds(1);
    EXPECT_EQ(engine::findGameObjectsWithTag("PD"), markers);
    for (Object* marker : markers) {
        auto* emitter = marker->getComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        ASSERT_NE(emitter->renderer(), nullptr);
        EXPECT_TRUE(emitter->renderer()->enabled());
        EXPECT_FALSE(emitter->particles().empty());
    }
}

} // namespace
} // namespace traffictest::traffic_spawner_test
