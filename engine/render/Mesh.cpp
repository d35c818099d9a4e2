/*
 * Derives vertex normals and bounds from a mesh's own arrays; only the normals change the mesh,
 * and they raise its version.
 */
#include <engine/render/Mesh.h>

#include <limits>

namespace engine {

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Not normalised: larger triangles weigh more.
        Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex in no valid triangle, or one whose face normals cancel out, has no length to
        // divide by and points up.
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
    changed();
}

Vec3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vec3(0);
    // Starts at the largest float so that the first vertex replaces it.
    Vec3 m(std::numeric_limits<float>::max());
    for (auto& v : vertices)
        m = glm::min(m, v);
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vec3(0);
    Vec3 m(std::numeric_limits<float>::lowest());
    for (auto& v : vertices)
        m = glm::max(m, v);
    return m;
}

} // namespace engine
