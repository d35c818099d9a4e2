#pragma once
// A triangle mesh: positions, normals, texture coordinates, optional colours, and triangles as
// index triples. Meshes are assets shared by mesh filters and mesh colliders.

#include <engine/core/Field.h>
#include <engine/math/Math.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Vec4> colors; // per vertex, optional (empty: white)
    std::vector<std::uint32_t> triangles;

    // Smooth normals from the triangles (area-weighted).
    void recalculateNormals();
    // Axis-aligned bounds of the vertices in the mesh's own space.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Raised on every change so renderers re-upload it.
    std::uint64_t version = 0;
    void changed() { ++version; }
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine
