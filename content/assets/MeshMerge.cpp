/*
 * Copies one mesh onto the end of another, turning and moving its vertices and shifting its
 * indices past those already there.
 */
#include <content/assets/MeshMerge.h>

#include <cmath>

namespace content::assets {

using engine::Vec3;

void appendMesh(engine::Mesh& into, const engine::Mesh& part, Vec3 at, float yaw) {
    const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
    // Normals go through this too, but without the move. At a yaw of 90, +z turns to +x.
    auto turn = [&](const Vec3& v) { return Vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c); };
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const bool colours = !part.colors.empty();
    // A mesh mixing coloured and plain parts keeps a colour for every vertex.
    if (!colours && !into.colors.empty()) into.colors.resize(into.vertices.size(), engine::Vec4(1));
    // The first coloured part after plain ones: 4 plain vertices get white before its own colours
    // follow, so colours and vertices stay lined up. A coloured part needs a colour for each
    // vertex.
    if (colours && into.colors.size() < into.vertices.size())
        into.colors.resize(into.vertices.size(), engine::Vec4(1));
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(turn(part.vertices[i]) + at);
        into.normals.push_back(i < part.normals.size() ? turn(part.normals[i]) : Vec3(0, 1, 0));
        into.uv.push_back(i < part.uv.size() ? part.uv[i] : engine::Vec2(0));
        if (colours)
            into.colors.push_back(part.colors[i]);
        else if (!into.colors.empty())
            into.colors.push_back(engine::Vec4(1));
    }
    for (std::uint32_t t : part.triangles)
        into.triangles.push_back(base + t);
}

} // namespace content::assets
