#pragma once
// The plain shapes the traffic builds its cars, posts and lamps from: boxes and painted
// materials, made in code so the package needs no art of its own.

#include <engine/core/Core.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>

#include <string>

namespace traffic::detail {

// A box of `size`, centred on its origin, with a flat normal on each face.
engine::MeshPtr boxMesh(engine::Vec3 size, std::string name);
// A lit, double-sided paint of one colour.
engine::MaterialPtr paint(engine::Vec4 colour, std::string name);
// A child of `parent` at `at` (parent space) that shows `mesh` in `material`.
engine::Object& addPart(engine::Object& parent, std::string name, const engine::Vec3& at,
                        engine::MeshPtr mesh, engine::MaterialPtr material);

} // namespace traffic::detail
