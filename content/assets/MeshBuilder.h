#pragma once
// Builds one mesh out of simple parts (boxes, quads, cylinders), each part in its own colour
// through the mesh's vertex colours, so a model of many coloured pieces draws in one call with
// one material. Faces wind so that their front faces out of each part
// (Mesh::recalculateNormals' convention).

#include <engine/render/Mesh.h>

#include <string>
#include <utility>

namespace content::assets {

// The six faces of a box, each named after the way it faces.
enum class BoxFace { Top, Bottom, Back, Front, Left, Right }; // +y, -y, -z, +z, -x, +x

class MeshBuilder {
public:
    // A box of `size` centred at `centre`, faces flat-shaded.
    MeshBuilder& box(engine::Vec3 centre, engine::Vec3 size, engine::Vec4 colour);
    // Only one face of that box, the same quad the whole box would have there: for what is
    // seen from one side only (a window pane on a wall), at a sixth of the vertices.
    MeshBuilder& boxFace(engine::Vec3 centre, engine::Vec3 size, BoxFace face, engine::Vec4 colour);
    // One face with corners a, b, c, d in turn; its front faces along cross(d - a, b - a).
    // A floor facing up: a b c d = (-x, 0, -z) (x, 0, -z) (x, 0, z) (-x, 0, z).
    MeshBuilder& quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d,
                      engine::Vec4 colour);
    // A cylinder lying along x (a wheel), `segments` sides, with both ends closed.
    MeshBuilder& cylinderX(engine::Vec3 centre, float radius, float width, int segments,
                           engine::Vec4 side, engine::Vec4 ends);
    // A cylinder standing along y (a post), with its top closed.
    MeshBuilder& cylinderY(engine::Vec3 base, float radius, float height, int segments,
                           engine::Vec4 colour);

    // A cone standing along y with `segments` sides (a pointed roof, a pine, a mountain).
    MeshBuilder& cone(engine::Vec3 base, float radius, float height, int segments,
                      engine::Vec4 colour);
    // A roof ridged along z over a box of `size` whose top is at `base`: two slopes rising
    // `height` and the gable ends.
    MeshBuilder& gableRoof(engine::Vec3 base, engine::Vec3 size, float height, engine::Vec4 colour,
                           engine::Vec4 gable);

    engine::MeshPtr build(std::string name) const;
    const engine::Mesh& mesh() const& { return m_mesh; }
    // The finished mesh, moved out of a builder that is done with (a building's windows make
    // a mesh too big to copy for nothing).
    engine::Mesh mesh() && { return std::move(m_mesh); }
    size_t vertexCount() const { return m_mesh.vertices.size(); }

private:
    void vertex(engine::Vec3 p, engine::Vec3 n, engine::Vec2 uv, engine::Vec4 c);

    engine::Mesh m_mesh;
};

} // namespace content::assets
