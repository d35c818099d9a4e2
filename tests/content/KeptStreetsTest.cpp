// The asphalt, kerbs and land of a level built again are those of its first build, looks and
// colliders alike, and a layout changed where the streets read from gets streets of its own,
// never the meshes kept from the layout before.

#include "KeptBuildFixture.h"

#include <engine/render/MeshRenderer.h>

#include <string>
#include <vector>

namespace kept_streets_test {

using namespace contenttest;

namespace {

class KeptStreets : public KeptBuildTest {
protected:
    // Each street mesh as the scene shows it and as its collider holds it.
    std::vector<MeshData> streets() const {
        std::vector<MeshData> out;
        for (const char* prefix : {"road_", "kerb_", "land_"})
            for (Object* o : objectsNamedLike(prefix)) {
                const auto* filter = o->getComponent<engine::MeshFilter>();
                const auto* collider = o->getComponent<engine::MeshCollider>();
                for (const engine::Mesh* m : {filter ? filter->mesh.get() : nullptr,
                                              collider ? collider->sharedMesh.get() : nullptr}) {
                    EXPECT_NE(m, nullptr) << o->name();
                    if (m) out.push_back(meshData(o->name(), *m));
                }
            }
        return out;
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

class KeptStreetsOfAChangedLayout : public KeptStreets,
                                    public ::testing::WithParamInterface<LayoutChange> {};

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
        LayoutChange{"TownPaving",
                     [](content::LevelLayout& l) { l.place = content::Place::TownCentre; }},
        LayoutChange{"NarrowerLand", [](content::LevelLayout& l) { l.roads[0].land -= 12; }},
        LayoutChange{"WiderPavement", [](content::LevelLayout& l) { l.roads[1].pavement += 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace kept_streets_test
