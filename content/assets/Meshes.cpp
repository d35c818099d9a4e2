/*
 * Makes a ground plane and a box, both centred on the origin, by handing corners and a normal to
 * addQuad() for each face. The normal is given and not worked out, so the corner order has to
 * agree with it. Each mesh is filled completely before changed() is called on it and it is
 * returned.
 */
#include <content/assets/Meshes.h>

#include <array>

namespace content::assets {

using engine::Vec2;
using engine::Vec3;

namespace {

// One quad with its own four corners, so each face keeps a flat normal.
void addQuad(engine::Mesh& m, const std::array<Vec3, 4>& corners, Vec3 normal, Vec2 uvScale) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const std::array<Vec2, 4> uv = {Vec2(0, 0), Vec2(uvScale.x, 0), uvScale, Vec2(0, uvScale.y)};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[static_cast<size_t>(i)]);
        m.normals.push_back(normal);
        m.uv.push_back(uv[static_cast<size_t>(i)]);
    }
    // Corners 0, 2, 1 and 0, 3, 2 put the front on the side of cross(corner 3 - corner 0, corner 1
    // - corner 0), as MeshBuilder::quad does. Reversing a face's corners would turn it away from
    // its normal.
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
        m.triangles.push_back(base + i);
}

} // namespace

// The uv grow by 1 for every 10 units of size, so a 40 by 20 plane ends at (4, 2) and the texture
// keeps its scale whatever the plane's size.
engine::MeshPtr plane(float width, float depth, std::string name) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = std::move(name);
    const float x = width / 2, z = depth / 2;
    // Counter-clockwise seen from above.
    addQuad(*m, {Vec3(-x, 0, -z), Vec3(x, 0, -z), Vec3(x, 0, z), Vec3(-x, 0, z)}, Vec3(0, 1, 0),
            Vec2(width / 10, depth / 10));
    m->changed();
    return m;
}

engine::MeshPtr box(Vec3 size, std::string name) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = std::move(name);
    const Vec3 h = size * 0.5f;
    // Unlike the plane, each face spans the uv from 0 to 1 once, however large it is. Six faces of
    // four corners give 24 vertices.
    const Vec2 one(1);
    addQuad(
        *m,
        {Vec3(-h.x, h.y, -h.z), Vec3(h.x, h.y, -h.z), Vec3(h.x, h.y, h.z), Vec3(-h.x, h.y, h.z)},
        Vec3(0, 1, 0), one);
    addQuad(*m,
            {Vec3(-h.x, -h.y, h.z), Vec3(h.x, -h.y, h.z), Vec3(h.x, -h.y, -h.z),
             Vec3(-h.x, -h.y, -h.z)},
            Vec3(0, -1, 0), one);
    addQuad(*m,
            {Vec3(-h.x, -h.y, h.z), Vec3(-h.x, -h.y, -h.z), Vec3(-h.x, h.y, -h.z),
             Vec3(-h.x, h.y, h.z)},
            Vec3(-1, 0, 0), one);
    addQuad(
        *m,
        {Vec3(h.x, -h.y, -h.z), Vec3(h.x, -h.y, h.z), Vec3(h.x, h.y, h.z), Vec3(h.x, h.y, -h.z)},
        Vec3(1, 0, 0), one);
    addQuad(
        *m,
        {Vec3(h.x, -h.y, h.z), Vec3(-h.x, -h.y, h.z), Vec3(-h.x, h.y, h.z), Vec3(h.x, h.y, h.z)},
        Vec3(0, 0, 1), one);
    addQuad(*m,
            {Vec3(-h.x, -h.y, -h.z), Vec3(h.x, -h.y, -h.z), Vec3(h.x, h.y, -h.z),
             Vec3(-h.x, h.y, -h.z)},
            Vec3(0, 0, -1), one);
    m->changed();
    return m;
}

} // namespace content::assets
