/*
 * Builds boxes face by face, makes paint materials and hangs finished parts under a parent object.
 * boxMesh works out four corners and a normal for each side and hands them to addFace, which
 * appends to the mesh's shared vertex and index lists. addPart then joins a mesh and a material on
 * a new child object.
 */
#include <engine/render/MeshRenderer.h>
#include <packages/traffic/detail/Shapes.h>

#include <array>

namespace traffic::detail {

using engine::Vec3;

namespace {

// The corners must run around the rim of the face, since both the uv square and the two triangles
// rely on that order.
void addFace(engine::Mesh& m, const std::array<Vec3, 4>& corners, const Vec3& normal) {
    // Read before the corners go in, so the indices point at this face: the second face starts at
    // 4 and gets 4, 6, 5 and 4, 7, 6.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const std::array<engine::Vec2, 4> uv = {engine::Vec2(0, 0), engine::Vec2(1, 0),
                                            engine::Vec2(1, 1), engine::Vec2(0, 1)};
    for (size_t i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uv[i]);
    }
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
        m.triangles.push_back(base + i);
}

} // namespace

engine::MeshPtr boxMesh(Vec3 size, std::string name) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = std::move(name);
    const Vec3 h = size * 0.5f;
    // Each face from its own four corners, so the box reads as a box under the sun.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = side;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<Vec3, 4> c;
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (size_t i = 0; i < 4; ++i) {
                c[i][axis] = side * h[axis];
                c[i][u] = su[i] * h[u];
                // Multiplying by side mirrors the negative face, so the corners wind the same way
                // about the outward normal on both sides.
                c[i][v] = sv[i] * h[v] * side;
            }
            addFace(*m, c, n);
        }
    }
    m->changed();
    return m;
}

engine::MaterialPtr paint(engine::Vec4 colour, std::string name) {
    auto m = std::make_shared<engine::Material>("Lit", colour);
    m->name = std::move(name);
    // The windings above are not kept in mind; the parts are seen from every side.
    m->doubleSided = true;
    return m;
}

engine::Object& addPart(engine::Object& parent, std::string name, const Vec3& at,
                        engine::MeshPtr mesh, engine::MaterialPtr material) {
    engine::Object& o = parent.scene().createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>().setMaterial(std::move(material));
    return o;
}

} // namespace traffic::detail
