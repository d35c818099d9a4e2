#pragma once
// How far a point is from a collider's shape in the world, for the tests that check what stands
// near a zone: boxes (turned and scaled with their objects), spheres and static meshes.

#include <engine/physics/Physics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace contenttest {

using engine::Vec3;

inline float distanceToBox(const engine::BoxCollider& box, const Vec3& p) {
    const engine::Transform& t = box.transform();
    const Vec3 half = box.size * t.lossyScale() * 0.5f;
    const Vec3 centre = t.transformPoint(box.center);
    const Vec3 local = glm::inverse(t.rotation()) * (p - centre);
    const Vec3 outside = glm::max(glm::abs(local) - half, Vec3(0));
    return glm::length(outside);
}

inline Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Which feature of the triangle (corner, edge or face) is nearest decides the point.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

inline float distanceToMesh(const engine::MeshCollider& mesh, const Vec3& p) {
    if (!mesh.sharedMesh) return std::numeric_limits<float>::infinity();
    const engine::Transform& t = mesh.transform();
    const auto& v = mesh.sharedMesh->vertices;
    const auto& tri = mesh.sharedMesh->triangles;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const Vec3 a = t.transformPoint(v[tri[i]]), b = t.transformPoint(v[tri[i + 1]]),
                   c = t.transformPoint(v[tri[i + 2]]);
        // Far triangles first out, cheaply.
        const Vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        if (glm::length(glm::max(glm::max(lo - p, p - hi), Vec3(0))) > best) continue;
        best = std::min(best, glm::length(closestOnTriangle(p, a, b, c) - p));
    }
    return best;
}

// The distance from `p` to the collider's shape; infinity for shapes this does not measure.
inline float distanceTo(const engine::Collider& c, const Vec3& p) {
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) return distanceToBox(*box, p);
    if (auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c)) return distanceToMesh(*mesh, p);
    if (auto* ball = dynamic_cast<const engine::SphereCollider*>(&c)) {
        const engine::Transform& t = ball->transform();
        const float r =
            ball->radius * std::max({t.lossyScale().x, t.lossyScale().y, t.lossyScale().z});
        return std::max(0.0f, glm::length(t.transformPoint(ball->center) - p) - r);
    }
    if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        const engine::Transform& t = cap->transform();
        return std::max(0.0f, glm::length(t.transformPoint(cap->center) - p) -
                                  std::max<float>(cap->radius, cap->height / 2));
    }
    return std::numeric_limits<float>::infinity();
}

} // namespace contenttest
