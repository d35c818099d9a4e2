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
    Mesh out;
    out.vertices.reserve(vertices);
    out.normals.reserve(vertices);
    out.uv.reserve(vertices);
    if (anyColors) out.colors.reserve(vertices);
    out.triangles.reserve(indices);
    for (const auto& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            out.vertices.push_back(Vec3(p.transform * Vec4(m.vertices[i], 1)));
            Vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : Vec3(0);
            const float len = glm::length(n);
            out.normals.push_back(len > 0 ? n / len : Vec3(0, 1, 0));
            out.uv.push_back(i < m.uv.size() ? m.uv[i] : Vec2(0));
            if (anyColors) out.colors.push_back(i < m.colors.size() ? m.colors[i] : Vec4(1));
        }
        // A triangle pointing past its piece's vertices is left out whole.
        const size_t n = m.vertices.size();
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const auto a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            out.triangles.insert(out.triangles.end(), {base + a, base + b, base + c});
        }
    }
    into.vertices = std::move(out.vertices);
    into.normals = std::move(out.normals);
    into.uv = std::move(out.uv);
    into.colors = std::move(out.colors);
    into.triangles = std::move(out.triangles);
    into.changed();
}

} // namespace engine
