// The asphalt, kerbs and land of a level built again are those of its first build, looks and
// colliders alike, and a layout changed where the streets read from gets streets of its own,
// never the meshes kept from the layout before.

#include "LevelSceneFixture.h"

#include <content/scenes/LevelScene.h>
#include <engine/render/MeshRenderer.h>

#include <ostream>
#include <string>
#include <vector>

namespace kept_streets_test {

using namespace contenttest;

namespace {

// One street mesh as the scene shows it or as its collider holds it.
struct StreetMesh {
    std::string object;
    std::vector<Vec3> vertices;
    std::vector<engine::Vec4> colors;
    std::vector<std::uint32_t> triangles;
    bool operator==(const StreetMesh&) const = default;
};

// A build index past the game's own scenes, for a layout of the test's making.
constexpr int kChangedScene = 91;

class KeptStreets : public LevelSceneTest {
protected:
    std::vector<StreetMesh> streets() const {
        std::vector<StreetMesh> out;
        for (const char* prefix : {"road_", "kerb_", "land_"})
            for (Object* o : objectsNamedLike(prefix)) {
                const auto* filter = o->getComponent<engine::MeshFilter>();
                const auto* collider = o->getComponent<engine::MeshCollider>();
                for (const engine::Mesh* m : {filter ? filter->mesh.get() : nullptr,
                                              collider ? collider->sharedMesh.get() : nullptr}) {
                    EXPECT_NE(m, nullptr) << o->name();
                    if (m) out.push_back({o->name(), m->vertices, m->colors, m->triangles});
                }
            }
        return out;
    }
    void loadLayout(const content::LevelLayout& layout) {
        e.registerScene(kChangedScene, "changedStreets",
                        [layout](engine::Scene& s) { content::buildLevelScene(s, layout); });
        ASSERT_TRUE(e.loadSceneNow(kChangedScene));
        frames(1);
    }
};

TEST_F(KeptStreets, ALevelBuiltAgainShowsTheStreetsOfItsFirstBuild) {
    loadScene(3);
    loadScene(7);
    const auto first = streets();
    ASSERT_FALSE(first.empty());
    seconds(1);
    loadScene(7);
    EXPECT_TRUE(streets() == first);
}

struct Change {
    const char* name;
    void (*apply)(content::LevelLayout&);
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class KeptStreetsOfAChangedLayout : public KeptStreets,
                                    public ::testing::WithParamInterface<Change> {};

// Scene 7's layout with one change, built from scratch, then after scene 7 itself.
TEST_P(KeptStreetsOfAChangedLayout, AreItsOwn) {
    content::LevelLayout changed = content::levelLayout(7);
    GetParam().apply(changed);
    loadScene(3);
    loadLayout(changed);
    const auto own = streets();
    loadScene(7);
    ASSERT_FALSE(own == streets()) << "the change does not show in the streets";
    loadLayout(changed);
    EXPECT_TRUE(streets() == own);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptStreetsOfAChangedLayout,
    ::testing::Values(
        Change{"TownPaving", [](content::LevelLayout& l) { l.place = content::Place::TownCentre; }},
        Change{"NarrowerLand", [](content::LevelLayout& l) { l.roads[0].land -= 12; }},
        Change{"WiderPavement", [](content::LevelLayout& l) { l.roads[1].pavement += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace kept_streets_test
