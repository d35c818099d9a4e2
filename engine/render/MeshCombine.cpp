#include <engine/render/MeshCombine.h>

namespace engine {

void combineMeshes(Mesh& into, std::span<const CombineInstance> parts) {
    bool anyColors = false;
    size_t vertices = 0, indices = 0;
    for (const auto& p : parts)
        if (p.mesh) {
            anyColors = anyColors || !p.mesh->colors.empty();
            vertices += p.mesh->vertices.size();
            indices += p.mesh->triangles.size();
        }
    // Sized once and written in place: a level's scenery merges a million vertices.
    Mesh out;
    out.vertices.resize(vertices);
    out.normals.resize(vertices);
    out.uv.resize(vertices);
    if (anyColors) out.colors.resize(vertices);
    out.triangles.reserve(indices);
    size_t at = 0;
    for (const auto& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const auto base = static_cast<std::uint32_t>(at);
        const size_t n = m.vertices.size();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        for (size_t i = 0; i < n; ++i)
            out.vertices[at + i] = Vec3(p.transform * Vec4(m.vertices[i], 1));
        for (size_t i = 0; i < n; ++i) {
            Vec3 normal = i < m.normals.size() ? normalMatrix * m.normals[i] : Vec3(0);
            const float len = glm::length(normal);
            out.normals[at + i] = len > 0 ? normal / len : Vec3(0, 1, 0);
        }
        for (size_t i = 0; i < n; ++i)
            out.uv[at + i] = i < m.uv.size() ? m.uv[i] : Vec2(0);
        if (anyColors)
            for (size_t i = 0; i < n; ++i)
                out.colors[at + i] = i < m.colors.size() ? m.colors[i] : Vec4(1);
        // A triangle pointing past its piece's vertices is left out whole.
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const auto a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            out.triangles.push_back(base + a);
            out.triangles.push_back(base + b);
            out.triangles.push_back(base + c);
        }
        at += n;
    }
    into.vertices = std::move(out.vertices);
    into.normals = std::move(out.normals);
    into.uv = std::move(out.uv);
    into.colors = std::move(out.colors);
    into.triangles = std::move(out.triangles);
    into.changed();
}

} // namespace engine
