// Where things stand in the level scenes: a zone reaches from the road to above a bus and only
// the road is near it, waiting passengers touch nothing, stops of different levels stay apart,
// and scene 1 begins with its long, empty straight.

#include "ColliderGeometry.h"
#include "LevelSceneFixture.h"

#include <content/places/RoadPlan.h>
#include <game/bus/PickPoint.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficVehicle.h>

namespace layout_rules_test {

using namespace contenttest;

namespace {

// Nothing solid but the road stands this near a zone's centre.
constexpr float kClearance = 6.0f;

class EveryScene : public LevelSceneTest, public ::testing::WithParamInterface<int> {
protected:
    // The zones of the scene: stops, pickups, hazards and coins, and whether each is a stop.
    std::vector<std::pair<Object*, bool>> zones() const {
        std::vector<std::pair<Object*, bool>> out;
        for (Object* s : stops())
            out.emplace_back(s, true);
        for (const char* prefix :
             {"healthpack_", "fuelpack_", "oilbarrel_", "coin_", "ExplosiveScript_"})
            for (Object* o : objectsNamedLike(prefix))
                out.emplace_back(o, false);
        return out;
    }
};

TEST_P(EveryScene, EachZoneReachesAboveTheBusAndOnlyTheRoadIsNearIt) {
    loadScene(GetParam());
    const auto all = colliders();
    const auto list = zones();
    ASSERT_FALSE(list.empty());
    for (auto [zone, isStop] : list) {
        SCOPED_TRACE(zone->name());
        const Vec3 centre = zone->transform().position();
        const bool explosive = startsWith(zone->name(), "ExplosiveScript_");
        if (!explosive) {
            auto* box = zone->getComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            // From the road (or below it) to at least 3 m above it, over the lane.
            EXPECT_EQ(distanceToBox(*box, centre), 0) << "the road's surface is in it";
            EXPECT_EQ(distanceToBox(*box, centre + Vec3(0, 3, 0)), 0) << "3 m up is in it";
        }
        for (engine::Collider* c : all) {
            if (c->isTrigger) continue;
            const std::string& name = c->gameObject().name();
            if (startsWith(name, "road_") || startsWith(name, "land_")) continue;
            if (isStop && startsWith(name, "kerb_")) continue;
            if (explosive && &c->gameObject() == zone) continue;
            // The traffic drives through on its lanes; what stands near a zone is the question.
            if (c->gameObject().getComponent<traffic::TrafficVehicle>()) continue;
            EXPECT_GE(distanceTo(*c, centre + Vec3(0, 0.1f, 0)), kClearance) << name << " is solid";
        }
    }
}

// A boarding trigger's first touch boards its passenger, so while waiting it touches nothing.
TEST_P(EveryScene, WaitingPassengersTouchNothing) {
    loadScene(GetParam());
    const auto all = colliders();
    const auto passengers = objectsNamedLike("civ_");
    ASSERT_FALSE(passengers.empty());
    for (Object* civ : passengers) {
        auto* trigger = civ->getComponent<engine::SphereCollider>();
        ASSERT_NE(trigger, nullptr) << civ->name();
        const Vec3 centre = civ->transform().transformPoint(trigger->center);
        for (engine::Collider* c : all) {
            if (c == trigger) continue;
            EXPECT_GT(distanceTo(*c, centre), trigger->radius + 0.05f)
                << civ->name() << " touches " << c->gameObject().name();
        }
    }
}

// A stop counts for whichever level is played, so no two stops (of any levels) share ground:
// the arrow leads to one and the bus stands in that one alone.
TEST_P(EveryScene, StopsNeverOverlap) {
    loadScene(GetParam());
    const auto list = stops();
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t k = i + 1; k < list.size(); ++k) {
            Vec3 d = list[i]->transform().position() - list[k]->transform().position();
            d.y = 0;
            EXPECT_GT(glm::length(d), 20) << list[i]->name() << " and " << list[k]->name();
        }
}

// Along every lane of every road the first solid thing beneath is its asphalt: no other road's
// land, kerb or scenery lies over it, whatever the heights.
TEST_P(EveryScene, EveryLaneIsOpenRoad) {
    loadScene(GetParam());
    const content::places::RoadPlan plan(content::levelLayout(GetParam()));
    for (int r = 0; r < plan.roadCount(); ++r) {
        for (float d = plan.asphaltFrom(r) + 1; d < plan.asphaltTo(r) - 1; d += 2)
            for (int side : {-1, 1}) {
                const Vec3 p = plan.lanePoint(r, d, side);
                const auto hits = engine::Physics::raycastAll({p + Vec3(0, 6, 0), Vec3(0, -1, 0)},
                                                              7, engine::QueryTriggers::Ignore);
                const engine::RaycastHit* first = nullptr;
                for (const auto& h : hits)
                    if (!h.collider->gameObject().getComponentInParent<traffic::TrafficVehicle>()) {
                        first = &h;
                        break;
                    }
                ASSERT_NE(first, nullptr) << "no road under road " << r << " at " << d;
                ASSERT_TRUE(startsWith(first->collider->gameObject().name(), "road_"))
                    << first->collider->gameObject().name() << " lies on road " << r << " at " << d
                    << " (" << first->point.y - p.y << " m above its lane)";
                EXPECT_NEAR(first->point.y, p.y, 0.05f) << "road " << r << " at " << d;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(sceneNumbers()),
                         [](const auto& info) { return "scene" + std::to_string(info.param); });

// The first lesson: 300 m of straight, level road ahead of the spawn, with no stop, prop, coin
// or traffic on it; no lane that traffic can drive into runs along it.
TEST_F(LevelSceneTest, SceneOneBeginsWithThreeHundredMetresOfEmptyStraightRoad) {
    loadScene(1);
    Object* spawn = object("spawnPoint");
    ASSERT_NE(spawn, nullptr);
    const Vec3 start = spawn->transform().position();
    Vec3 ahead = spawn->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const Vec3 across(ahead.z, 0, -ahead.x);

    // Straight and level: the road is right under the bus's lane every 5 m, at one height.
    for (float d = 0; d <= 300; d += 5) {
        const Vec3 p = start + ahead * d;
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::raycast({p + Vec3(0, 5, 0), Vec3(0, -1, 0)}, 10, hit,
                                             engine::QueryTriggers::Ignore))
            << d;
        EXPECT_TRUE(startsWith(hit.collider->gameObject().name(), "road_")) << d;
        EXPECT_NEAR(hit.point.y, start.y - 0.05f, 0.02f) << d;
    }
    // Clear: nothing in a corridor the road's width from the spawn to 300 m on.
    auto inCorridor = [&](const Vec3& p) {
        const Vec3 rel = p - start;
        const float along = glm::dot(rel, ahead);
        return along > -5 && along < 310 && std::abs(glm::dot(rel, across)) < 12;
    };
    for (Object* s : stops())
        EXPECT_FALSE(inCorridor(s->transform().position())) << s->name();
    for (const char* prefix : {"healthpack_", "fuelpack_", "oilbarrel_", "coin_",
                               "ExplosiveScript_", "DT_", "TrafficVehicle"})
        for (Object* o : objectsNamedLike(prefix))
            EXPECT_FALSE(inCorridor(o->transform().position())) << o->name();

    const auto* roads = object("RoadNetwork")->getComponent<traffic::RoadNetwork>();
    std::vector<bool> entered(roads->lanes.size());
    for (const traffic::Lane& lane : roads->lanes)
        for (int n : lane.next)
            entered[static_cast<size_t>(n)] = true;
    for (size_t i = 0; i < roads->lanes.size(); ++i) {
        if (!entered[i]) continue;
        for (const Vec3& p : roads->lanes[i].points)
            EXPECT_FALSE(inCorridor(p) && glm::dot(p - start, ahead) < 300)
                << "traffic reaches the lesson's straight on lane " << i;
    }
    // And a minute of the level's traffic keeps off it.
    tapToStart();
    for (int i = 0; i < 60 * gametest::kFramesPerSecond; i += 16) {
        frames(16);
        for (auto* car : e.findObjectsOfType<traffic::TrafficVehicle>()) {
            const Vec3 p = car->transform().position();
            ASSERT_FALSE(inCorridor(p) && glm::dot(p - start, ahead) < 300)
                << car->gameObject().name() << " on the straight after " << i << " frames";
        }
    }
}

} // namespace

} // namespace layout_rules_test
