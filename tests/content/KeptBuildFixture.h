#pragma once
// What the tests of a level scene built again share: a mesh as plain data to compare, a named
// change to a level's layout, and building a layout of the test's own making.

#include "LevelSceneFixture.h"

#include <content/scenes/LevelScene.h>
#include <engine/render/Mesh.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace contenttest {

// A mesh's name and data, compared field by field.
struct MeshData {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<engine::Vec4> colors;
    std::vector<std::uint32_t> triangles;
    bool operator==(const MeshData&) const = default;
};

inline MeshData meshData(std::string name, const engine::Mesh& m) {
    return {std::move(name), m.vertices, m.colors, m.triangles};
}

// One change to a level's layout, named for the test's output.
struct LayoutChange {
    const char* name;
    void (*apply)(content::LevelLayout&);
    friend void PrintTo(const LayoutChange& c, std::ostream* os) { *os << c.name; }
};

class KeptBuildTest : public LevelSceneTest {
protected:
    // The layout built as a scene of its own (a build index past the game's scenes), past its
    // first frame.
    void loadLayout(const content::LevelLayout& layout) {
        constexpr int kLayoutScene = 90;
        e.registerScene(kLayoutScene, "changedLayout",
                        [layout](engine::Scene& s) { content::buildLevelScene(s, layout); });
        ASSERT_TRUE(e.loadSceneNow(kLayoutScene));
        frames(1);
    }
};

} // namespace contenttest
