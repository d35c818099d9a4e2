// A level scene built again shows the scenery of its first build, and a layout changed anywhere
// the scenery reads from gets scenery of its own, never the meshes kept from the layout before.

#include "KeptBuildFixture.h"

#include <engine/render/MeshRenderer.h>

#include <string>
#include <utility>
#include <vector>

namespace kept_scenery_test {

using namespace contenttest;

namespace {

// What a road's scenery shows and where its solid pieces stand.
struct Scenery {
    std::vector<MeshData> looks;
    std::vector<std::pair<std::string, Vec3>> solids;
    bool operator==(const Scenery&) const = default;
};

class KeptScenery : public KeptBuildTest {
protected:
    Scenery scenery() const {
        Scenery s;
        for (Object* o : objectsNamedLike("scenery_")) {
            const auto* filter = o->getComponent<engine::MeshFilter>();
            if (!filter || !filter->mesh) continue;
            const engine::Mesh& m = *filter->mesh;
            s.looks.push_back(meshData(m.name, m));
        }
        for (const char* prefix : {"streetLight_", "roadSign_", "building_", "tree_"})
            for (Object* o : objectsNamedLike(prefix))
                s.solids.emplace_back(o->name(), o->transform().position());
        return s;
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

class KeptSceneryOfAChangedLayout : public KeptScenery,
                                    public ::testing::WithParamInterface<LayoutChange> {};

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
        LayoutChange{"AnotherPlace",
                     [](content::LevelLayout& l) { l.place = content::Place::Village; }},
        LayoutChange{"NarrowerLand", [](content::LevelLayout& l) { l.roads[0].land -= 12; }},
        LayoutChange{"WiderPavement", [](content::LevelLayout& l) { l.roads[1].pavement += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace kept_scenery_test
