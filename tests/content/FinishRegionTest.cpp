// Where each level scene's finish condition holds: only at the end of road 0, beyond every
// stop; never at the spawn, a stop or a prop, nor on any ground a bus could reach some other way.

#include "LevelSceneFixture.h"

#include <app/Placement.h>
#include <game/stage/FinishLines.h>

#include <algorithm>
#include <optional>
#include <string>

namespace finish_region_test {

using namespace contenttest;

namespace {

class FinishOf : public LevelSceneTest, public ::testing::WithParamInterface<int> {
protected:
    std::string sceneName() const { return std::string(game::scenes::levelSceneName(GetParam())); }
    // Whether the bus's root there (standing on ground at `p`) has finished.
    bool finished(const Vec3& p) const {
        return game::finishReached(sceneName(), p + Vec3(0, 0.1f, 0));
    }
};

TEST_P(FinishOf, HoldsOnlyAtTheEndOfItsRoad) {
    loadScene(GetParam());
    const content::places::RoadPlan plan(content::levelLayout(GetParam()));
    const auto& line = plan.line(0);

    EXPECT_FALSE(finished(object("spawnPoint")->transform().position())) << "the spawn";
    for (Object* s : stops()) {
        // The whole zone, corner to corner.
        const auto& t = s->transform();
        for (float x : {-1.5f, 1.5f})
            for (float z : {-6.0f, 6.0f})
                EXPECT_FALSE(finished(t.transformPoint(Vec3(x, 0, z)))) << s->name();
    }
    for (const char* prefix :
         {"healthpack_", "fuelpack_", "oilbarrel_", "coin_", "ExplosiveScript_"})
        for (Object* o : objectsNamedLike(prefix))
            EXPECT_FALSE(finished(o->transform().position())) << o->name();

    // Along road 0 the finish comes once, beyond the last stop on it, and holds to its end.
    float lastStop = 0;
    for (const content::Stop& s : plan.layout().stops)
        if (s.road == 0) lastStop = std::max(lastStop, plan.distanceAlong(0, s.at));
    float first = -1;
    for (float d = 0; d <= line.length(); d += 1) {
        const bool here = finished(line.pointAt(d));
        if (here && first < 0) first = d;
        if (first >= 0) {
            EXPECT_TRUE(here) << "the finish breaks off " << d << " m along";
        }
    }
    ASSERT_GE(first, 0) << "the road never reaches its finish";
    EXPECT_GT(first, lastStop + 6);

    // Everything solid a bus could stand on in the finish region belongs to the end of road 0:
    // rays down over the whole level find no other ground there.
    Vec3 lo(1e30f), hi(-1e30f);
    for (int r = 0; r < plan.roadCount(); ++r)
        for (const Vec3& p : plan.line(r).points()) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const float margin = 80;
    int groundInFinish = 0;
    for (float x = lo.x - margin; x <= hi.x + margin; x += 4)
        for (float z = lo.z - margin; z <= hi.z + margin; z += 4) {
            engine::RaycastHit hit;
            const engine::Ray down{Vec3(x, hi.y + 50, z), Vec3(0, -1, 0)};
            if (!engine::Physics::raycast(down, hi.y - lo.y + 60, hit,
                                          engine::QueryTriggers::Ignore))
                continue;
            if (!finished(hit.point)) continue;
            ++groundInFinish;
            float away = 0;
            const float along = line.nearestDistance(hit.point, &away);
            EXPECT_GE(along, first - plan.layout().roads[0].land - 1)
                << "finish ground at " << x << ", " << z << " ("
                << hit.collider->gameObject().name() << ") is not at the end of the road";
            EXPECT_LE(away, plan.layout().roads[0].land + 1) << x << ", " << z;
        }
    EXPECT_GT(groundInFinish, 0);
}

// A bus that leaves the land beside the road's last stretch at full speed, heading for the
// finish, falls and is stopped short of it: the finish is reached along the road or not at all.
TEST_P(FinishOf, CannotBeReachedByLeavingTheRoad) {
    engine::Prefs::setInt("currentlevel", GetParam());
    loadScene(GetParam());
    tapToStart();
    seconds(1.5);
    Object* bus = object("Bus 2");
    ASSERT_TRUE(bus && bus->activeInHierarchy());
    const content::places::RoadPlan plan(content::levelLayout(GetParam()));
    const auto& line = plan.line(0);
    float first = 0;
    while (first < line.length() && !finished(line.pointAt(first)))
        first += 1;
    std::optional<Vec3> launch;
    for (float out = plan.layout().roads[0].land + 6; out < 250 && !launch; out += 10)
        for (float side : {1.0f, -1.0f}) {
            // Back along the road until the point beside it is short of the finish.
            float d = first - 25;
            while (d > 0 && finished(line.offsetAt(d, side * out)))
                d -= 5;
            const Vec3 p = line.offsetAt(d - 10, side * out);
            bool clear = true;
            for (int r = 0; r < plan.roadCount(); ++r) {
                float away = 0;
                plan.line(r).nearestDistance(p, &away);
                clear = clear && away > plan.layout().roads[static_cast<size_t>(r)].land + 3;
            }
            if (clear && !launch) launch = p + Vec3(0, 0.5f, 0);
        }
    ASSERT_TRUE(launch) << "no open ground beside the last stretch";
    app::placeObject(*bus, *launch);
    bus->transform().setRotation(
        engine::math::lookRotation(line.directionAt(first), Vec3(0, 1, 0)));
    auto* body = bus->getComponent<engine::Rigidbody>();
    for (int i = 0; i < 6 * gametest::kFramesPerSecond; ++i) {
        if (i < 8) body->setVelocity(line.directionAt(first) * 25.0f);
        frames(1);
        ASSERT_FALSE(finished(bus->transform().position()))
            << "reached the finish at " << bus->transform().position().x << ", "
            << bus->transform().position().z;
    }
    EXPECT_FALSE(active("levelCompletePanel"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FinishOf, ::testing::ValuesIn(sceneNumbers()),
                         [](const auto& info) { return "scene" + std::to_string(info.param); });

} // namespace

} // namespace finish_region_test
