// A level scene built again shows the scenery of its first build, and a layout changed anywhere
// the scenery reads from gets scenery of its own, never the meshes kept from the layout before.

#include "LevelSceneFixture.h"

#include <content/scenes/LevelScene.h>
#include <engine/render/MeshRenderer.h>

#include <ostream>
#include <string>
#include <vector>

namespace kept_scenery_test {

using namespace contenttest;

namespace {

// What a road's scenery shows and where its solid pieces stand.
struct SceneryLook {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<engine::Vec4> colors;
    std::vector<std::uint32_t> triangles;
    bool operator==(const SceneryLook&) const = default;
};

struct Scenery {
    std::vector<SceneryLook> looks;
    std::vector<std::pair<std::string, Vec3>> solids;
    bool operator==(const Scenery&) const = default;
};

// A build index past the game's own scenes, for a layout of the test's making.
constexpr int kChangedScene = 90;

class KeptScenery : public LevelSceneTest {
protected:
    Scenery scenery() const {
        Scenery s;
        for (Object* o : objectsNamedLike("scenery_")) {
            const auto* filter = o->getComponent<engine::MeshFilter>();
            if (!filter || !filter->mesh) continue;
            const engine::Mesh& m = *filter->mesh;
            s.looks.push_back({m.name, m.vertices, m.colors, m.triangles});
        }
        for (const char* prefix : {"streetLight_", "roadSign_", "building_", "tree_"})
            for (Object* o : objectsNamedLike(prefix))
                s.solids.emplace_back(o->name(), o->transform().position());
        return s;
    }
    void loadLayout(const content::LevelLayout& layout) {
        e.registerScene(kChangedScene, "changedLayout",
                        [layout](engine::Scene& s) { content::buildLevelScene(s, layout); });
        ASSERT_TRUE(e.loadSceneNow(kChangedScene));
        frames(1);
    }
};

// Each test first loads another place, so the build it looks at first is one from scratch.
constexpr int kAnotherScene = 3;

TEST_F(KeptScenery, ALevelBuiltAgainShowsTheSceneryOfItsFirstBuild) {
    loadScene(kAnotherScene);
    loadScene(7);
    const Scenery first = scenery();
    ASSERT_FALSE(first.looks.empty());
    ASSERT_FALSE(first.solids.empty());
    seconds(1); // the level played a while first, as a retry comes after some play
    loadScene(7);
    EXPECT_TRUE(scenery() == first);
}

struct Change {
    const char* name;
    void (*apply)(content::LevelLayout&);
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class KeptSceneryOfAChangedLayout : public KeptScenery,
                                    public ::testing::WithParamInterface<Change> {};

// Scene 7's layout with one change, built from scratch, then after scene 7 itself.
TEST_P(KeptSceneryOfAChangedLayout, IsItsOwn) {
    content::LevelLayout changed = content::levelLayout(7);
    GetParam().apply(changed);
    loadScene(kAnotherScene);
    loadLayout(changed);
    const Scenery own = scenery();
    loadScene(7);
    const Scenery unchanged = scenery();
    ASSERT_FALSE(own.looks == unchanged.looks) << "the change does not show in the scenery";
    loadLayout(changed);
    EXPECT_TRUE(scenery() == own);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptSceneryOfAChangedLayout,
    ::testing::Values(
        Change{"AnotherPlace", [](content::LevelLayout& l) { l.place = content::Place::Village; }},
        Change{"NarrowerLand", [](content::LevelLayout& l) { l.roads[0].land -= 12; }},
        Change{"WiderPavement", [](content::LevelLayout& l) { l.roads[1].pavement += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace kept_scenery_test
