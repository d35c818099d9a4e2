#pragma once
// Merging meshes into one, each carried through its own transform: what a scenery object does
// to draw many small pieces as one. The result has one set of triangles; normals turn with
// their piece (through the inverse transpose, so scaled pieces keep true normals); texture
// coordinates and colours come along, and a piece without them gets zeros or white so every
// vertex keeps its own.
//
//     std::vector<CombineInstance> parts;
//     for (MeshFilter* f : filters) parts.push_back({f->mesh,
//     f->transform().localToWorldMatrix()}); auto merged = std::make_shared<Mesh>();
//     combineMeshes(*merged, parts);

#include <engine/render/Mesh.h>

#include <span>

namespace engine {

struct CombineInstance {
    MeshPtr mesh;      // none: the piece adds nothing
    Mat4 transform{1}; // from the piece's space into the merged mesh's
};

// Replaces `into`'s contents with the pieces, in order.
void combineMeshes(Mesh& into, std::span<const CombineInstance> parts);

} // namespace engine
