// Meshes merged through their transforms: positions and normals carried along (normals kept
// true under a stretch), triangles renumbered, colours filled in for pieces without them, and
// a triangle pointing past its piece left out.

#include <engine/render/MeshCombine.h>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace mesh_combine_test {

namespace {

using namespace engine;

MeshPtr slope() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}};
    m->uv = {{0, 0}, {1, 0}, {0, 1}};
    m->triangles = {0, 2, 1};
    m->recalculateNormals();
    return m;
}

TEST(MeshCombine, CarriesEachPieceThroughItsTransform) {
    auto a = slope();
    auto b = slope();
    b->colors = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
    b->triangles = {0, 2, 1, 0, 1, 7}; // the second points past the piece
    const Mat4 stretch = glm::translate(Mat4(1), Vec3(5, 0, 0)) * glm::scale(Mat4(1), {1, 1, 4});
    const std::vector<CombineInstance> parts = {{a, Mat4(1)}, {nullptr, Mat4(1)}, {b, stretch}};
    Mesh merged;
    const auto before = merged.version;
    combineMeshes(merged, parts);

    ASSERT_EQ(merged.vertices.size(), 6u);
    EXPECT_EQ(merged.vertices[5], Vec3(5, 1, 4));
    EXPECT_EQ(merged.triangles, (std::vector<std::uint32_t>{0, 2, 1, 3, 5, 4}));
    EXPECT_EQ(merged.uv[5], Vec2(0, 1));
    ASSERT_EQ(merged.colors.size(), 6u);
    EXPECT_EQ(merged.colors[0], Vec4(1)) << "white for a piece without colours";
    EXPECT_EQ(merged.colors[3], Vec4(1, 0, 0, 1));
    // The stretched slope's normal stays at right angles to its surface.
    Mesh check;
    check.vertices = {merged.vertices[3], merged.vertices[4], merged.vertices[5]};
    check.triangles = {0, 2, 1};
    check.recalculateNormals();
    EXPECT_NEAR(glm::distance(merged.normals[3], check.normals[0]), 0, 1e-5f);
    EXPECT_GT(merged.version, before) << "renderers upload it again";
}

} // namespace

} // namespace mesh_combine_test
