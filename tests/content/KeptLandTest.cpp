// The mountains and rolling terrain round a level are kept from one build to the next: a level
// built again shows the land of its first build, and another level never shows land kept from
// the level before it.

#include "LevelSceneFixture.h"

#include <engine/render/MeshRenderer.h>

#include <map>
#include <string>
#include <vector>

namespace kept_land_test {

using namespace contenttest;

namespace {

// What the land of the scene loaded now shows.
struct Land {
    std::vector<Vec3> mountains, terrain;
    std::vector<engine::Vec4> mountainColours, terrainColours;
    bool operator==(const Land&) const = default;
};

class KeptLand : public LevelSceneTest {
protected:
    const engine::Mesh* meshOf(const char* name) const {
        for (Object* o : e.allObjects())
            if (o->name() == name)
                if (const auto* filter = o->getComponent<engine::MeshFilter>())
                    return filter->mesh.get();
        return nullptr;
    }
    Land land() const {
        const engine::Mesh* mountains = meshOf("mountains");
        const engine::Mesh* terrain = meshOf("terrainObject");
        EXPECT_NE(mountains, nullptr);
        EXPECT_NE(terrain, nullptr);
        if (!mountains || !terrain) return {};
        return {mountains->vertices, terrain->vertices, mountains->colors, terrain->colors};
    }
};

TEST_F(KeptLand, ALevelBuiltAgainShowsTheLandOfItsFirstBuild) {
    loadScene(3);
    loadScene(7);
    const Land first = land();
    ASSERT_FALSE(first.terrain.empty());
    ASSERT_FALSE(first.mountains.empty());
    seconds(1);
    loadScene(7);
    EXPECT_TRUE(land() == first);
}

TEST_F(KeptLand, ALevelAfterAnotherShowsLandOfItsOwn) {
    // Each level's land differs from the others', so land left from the level before shows.
    std::map<int, Land> first;
    Land before;
    for (int n : {2, 5, 9, 2, 9, 5}) {
        loadScene(n);
        const Land now = land();
        EXPECT_FALSE(now == before) << "scene " << n;
        if (const auto it = first.find(n); it != first.end())
            EXPECT_TRUE(now == it->second) << "scene " << n;
        else
            first.emplace(n, now);
        before = now;
    }
}

} // namespace

} // namespace kept_land_test
