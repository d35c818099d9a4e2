#include <engine/render/MeshCombine.h>

#include <algorithm>
#include <cstring>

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
    out.triangles.resize(indices);
    std::uint32_t* triangle = out.triangles.data();
    size_t at = 0;
    for (const auto& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const auto base = static_cast<std::uint32_t>(at);
        const size_t n = m.vertices.size();
        // The point's full product with the transform, (c0 x + c1 y) + (c2 z + c3 w), as glm
        // works it out, for the three components kept (w is 1).
        const Vec3 c0(p.transform[0]), c1(p.transform[1]), c2(p.transform[2]), c3(p.transform[3]);
        for (size_t i = 0; i < n; ++i) {
            const Vec3& v = m.vertices[i];
            out.vertices[at + i] = (c0 * v.x + c1 * v.y) + (c2 * v.z + c3);
        }
        // A flat face's corners share one normal, so a normal the same to the bit as the one
        // before is not turned again.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        auto turned = [&](const Vec3& normal) {
            const Vec3 t = normalMatrix * normal;
            const float len = glm::length(t);
            return len > 0 ? t / len : Vec3(0, 1, 0);
        };
        const size_t withNormals = std::min(n, m.normals.size());
        for (size_t i = 0; i < withNormals; ++i)
            out.normals[at + i] =
                i > 0 && std::memcmp(&m.normals[i], &m.normals[i - 1], sizeof(Vec3)) == 0
                    ? out.normals[at + i - 1]
                    : turned(m.normals[i]);
        for (size_t i = withNormals; i < n; ++i)
            out.normals[at + i] = Vec3(0, 1, 0); // a turned zero has no length
        const size_t withUv = std::min(n, m.uv.size());
        std::copy_n(m.uv.begin(), withUv, out.uv.begin() + static_cast<std::ptrdiff_t>(at));
        std::fill_n(out.uv.begin() + static_cast<std::ptrdiff_t>(at + withUv), n - withUv, Vec2(0));
        if (anyColors) {
            const size_t withColors = std::min(n, m.colors.size());
            auto to = out.colors.begin() + static_cast<std::ptrdiff_t>(at);
            std::copy_n(m.colors.begin(), withColors, to);
            std::fill_n(to + static_cast<std::ptrdiff_t>(withColors), n - withColors, Vec4(1));
        }
        // A triangle pointing past its piece's vertices is left out whole.
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const auto a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            triangle[0] = base + a;
            triangle[1] = base + b;
            triangle[2] = base + c;
            triangle += 3;
        }
        at += n;
    }
    out.triangles.resize(static_cast<size_t>(triangle - out.triangles.data()));
    into.vertices = std::move(out.vertices);
    into.normals = std::move(out.normals);
    into.uv = std::move(out.uv);
    into.colors = std::move(out.colors);
    into.triangles = std::move(out.triangles);
    into.changed();
}

} // namespace engine
