/*
 * Grows one mesh out of flat quads and triangle fans, keeping a position, normal, uv and colour
 * for each vertex. Boxes and roofs come down to quad(), the cylinders use it for their sides and
 * add their caps through vertex(), and the cone uses vertex() alone. Each part reads the vertex
 * count before it appends anything, so its indices point at its own vertices whatever came
 * earlier. Neighbouring side faces do not share corners, which keeps their normals flat. The calls
 * chain, and build() hands out the result.
 */
#include <content/assets/MeshBuilder.h>

#include <cmath>

namespace content::assets {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Adds one entry to each of the four arrays, which must stay equally long because one index reads
// them all. The caller adds the triangles.
void MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv, Vec4 c) {
    m_mesh.vertices.push_back(p);
    m_mesh.normals.push_back(n);
    m_mesh.uv.push_back(uv);
    m_mesh.colors.push_back(c);
}

MeshBuilder& MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 colour) {
    // Only a, b and d set the normal, so they must not lie on one line: the cross product would be
    // zero and have no direction. c may fall on d, as in gableRoof(), which leaves a, c, b as the
    // one visible triangle.
    const Vec3 n = glm::normalize(glm::cross(d - a, b - a));
    const auto base = static_cast<std::uint32_t>(m_mesh.vertices.size());
    // Four at a time: a building's windows are thousands of quads.
    auto& m = m_mesh;
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), 4, n);
    m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)});
    m.colors.insert(m.colors.end(), 4, colour);
    // Both triangles wind to match the normal. With 8 vertices already in the mesh they are 8, 11,
    // 10 and 8, 10, 9.
    m.triangles.insert(m.triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    return *this;
}

MeshBuilder& MeshBuilder::box(Vec3 c, Vec3 size, Vec4 colour) {
    // No component of size may be zero here, or the faces that lose their area have no normal.
    for (BoxFace face : {BoxFace::Top, BoxFace::Bottom, BoxFace::Back, BoxFace::Front,
                         BoxFace::Left, BoxFace::Right})
        boxFace(c, size, face, colour);
    return *this;
}

MeshBuilder& MeshBuilder::boxFace(Vec3 c, Vec3 size, BoxFace face, Vec4 colour) {
    const Vec3 h = size * 0.5f;
    // Each argument is -1 or 1 and picks a corner: with c at the origin and size (2, 4, 6), p(1,
    // -1, 1) is (1, -2, 3).
    auto p = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
    switch (face) {
    case BoxFace::Top:
        return quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), colour);
    case BoxFace::Bottom:
        return quad(p(-1, -1, 1), p(1, -1, 1), p(1, -1, -1), p(-1, -1, -1), colour);
    // The four upright faces start with their two lower corners, so v runs from 0 at the bottom to
    // 1 at the top.
    case BoxFace::Back:
        return quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), colour);
    case BoxFace::Front:
        return quad(p(1, -1, 1), p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), colour);
    case BoxFace::Left:
        return quad(p(-1, -1, 1), p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), colour);
    case BoxFace::Right:
        return quad(p(1, -1, -1), p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), colour);
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinderX(Vec3 c, float radius, float width, int segments, Vec4 side,
                                    Vec4 ends) {
    const float hw = width * 0.5f;
    // The rim's y and z at step i. Step `segments` comes back round to step 0 and closes the ring;
    // `segments` divides the angle, so it must be above zero.
    auto ring = [&](int i) {
        const float a =
            2 * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec2(std::cos(a), std::sin(a)) * radius;
    };
    for (int i = 0; i < segments; ++i) {
        const Vec2 r0 = ring(i), r1 = ring(i + 1);
        // The tread, one flat face per segment.
        quad(c + Vec3(-hw, r1.x, r1.y), c + Vec3(-hw, r0.x, r0.y), c + Vec3(hw, r0.x, r0.y),
             c + Vec3(hw, r1.x, r1.y), side);
    }
    for (float s : {-1.0f, 1.0f}) {
        const Vec3 n(s, 0, 0);
        const auto centre = static_cast<std::uint32_t>(m_mesh.vertices.size());
        vertex(c + Vec3(s * hw, 0, 0), n, {0.5f, 0.5f}, ends);
        // The rim's last vertex repeats the place of its first, so a + 1 below needs no wrapping.
        // With 8 segments each end has 10 vertices, and the tread 32.
        for (int i = 0; i <= segments; ++i) {
            const Vec2 r = ring(i);
            vertex(c + Vec3(s * hw, r.x, r.y), n, {0.5f + r.x, 0.5f + r.y}, ends);
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            // Each end faces out along its own side of the axis.
            if (s > 0)
                m_mesh.triangles.insert(m_mesh.triangles.end(), {centre, a, a + 1});
            else
                m_mesh.triangles.insert(m_mesh.triangles.end(), {centre, a + 1, a});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::cylinderY(Vec3 base, float radius, float height, int segments,
                                    Vec4 colour) {
    auto ring = [&](int i) {
        const float a =
            2 * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3(std::cos(a), 0, std::sin(a)) * radius;
    };
    const Vec3 up(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const Vec3 r0 = ring(i), r1 = ring(i + 1);
        quad(base + r0, base + r1, base + r1 + up, base + r0 + up, colour);
    }
    const auto centre = static_cast<std::uint32_t>(m_mesh.vertices.size());
    vertex(base + up, {0, 1, 0}, {0.5f, 0.5f}, colour);
    for (int i = 0; i <= segments; ++i)
        vertex(base + up + ring(i), {0, 1, 0}, {0, 0}, colour);
    for (int i = 0; i < segments; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        // Going round from x towards z winds downwards, so the two rim vertices are swapped to
        // make the cap face up.
        m_mesh.triangles.insert(m_mesh.triangles.end(), {centre, a + 1, a});
    }
    return *this;
}

engine::MeshPtr MeshBuilder::build(std::string name) const {
    // A copy, so parts added to the builder afterwards do not alter a mesh already handed out.
    auto m = std::make_shared<engine::Mesh>(m_mesh);
    m->name = std::move(name);
    m->changed();
    return m;
}

MeshBuilder& MeshBuilder::cone(Vec3 base, float radius, float height, int segments, Vec4 colour) {
    const Vec3 tip = base + Vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2 * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            2 * engine::math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 p0 = base + Vec3(std::cos(a0), 0, std::sin(a0)) * radius;
        const Vec3 p1 = base + Vec3(std::cos(a1), 0, std::sin(a1)) * radius;
        const Vec3 n = glm::normalize(glm::cross(tip - p0, p1 - p0));
        // Each side has its own tip vertex, because the normal there differs from side to side: 6
        // sides take 18 vertices. The base stays open.
        const auto first = static_cast<std::uint32_t>(m_mesh.vertices.size());
        vertex(p0, n, {0, 0}, colour);
        vertex(p1, n, {1, 0}, colour);
        vertex(tip, n, {0.5f, 1}, colour);
        m_mesh.triangles.insert(m_mesh.triangles.end(), {first, first + 2, first + 1});
    }
    return *this;
}

MeshBuilder& MeshBuilder::gableRoof(Vec3 base, Vec3 size, float height, Vec4 colour, Vec4 gable) {
    // The slopes reach 0.2 past the box on every side, so a box 4 wide and 6 deep gets eaves at x
    // = 2.2 and ends at z = 3.2. size.y plays no part.
    const float x = size.x / 2 + 0.2f, z = size.z / 2 + 0.2f;
    const Vec3 ridgeA = base + Vec3(0, height, -z), ridgeB = base + Vec3(0, height, z);
    // The two slopes, left (-x) and right (+x).
    quad(base + Vec3(-x, 0, z), base + Vec3(-x, 0, -z), ridgeA, ridgeB, colour);
    quad(base + Vec3(x, 0, -z), base + Vec3(x, 0, z), ridgeB, ridgeA, colour);
    // The gable ends, as triangles (a quad with two corners at the ridge).
    const float gx = size.x / 2;
    const float gz = size.z / 2;
    // The gables stand flush with the box, and their peak stops at 0.95 of the height so that they
    // stay under the slopes.
    quad(base + Vec3(gx, 0, gz), base + Vec3(-gx, 0, gz), base + Vec3(0, height * 0.95f, gz),
         base + Vec3(0, height * 0.95f, gz), gable);
    quad(base + Vec3(-gx, 0, -gz), base + Vec3(gx, 0, -gz), base + Vec3(0, height * 0.95f, -gz),
         base + Vec3(0, height * 0.95f, -gz), gable);
    return *this;
}

} // namespace content::assets
