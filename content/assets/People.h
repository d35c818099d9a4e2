#pragma once
// A person made in code, in parts that an animation can move: a body (torso and head) and two
// arms and two legs hanging from their shoulders and hips. Each part's mesh hangs from its
// pivot (y = 0 at the shoulder or hip), so turning the pivot swings the limb.

#include <engine/render/Mesh.h>

namespace content::assets {

struct Outfit {
    engine::Vec4 top{0.2f, 0.4f, 0.7f, 1};
    engine::Vec4 trousers{0.2f, 0.2f, 0.25f, 1};
    engine::Vec4 skin{0.87f, 0.70f, 0.55f, 1};
    engine::Vec4 hair{0.25f, 0.18f, 0.12f, 1};
};

inline constexpr float kHipHeight = 0.9f;
inline constexpr float kShoulderHeight = 1.45f;
inline constexpr float kShoulderWidth = 0.26f;
inline constexpr float kHipWidth = 0.1f;

engine::MeshPtr personBodyMesh(const Outfit& o); // from the hips up, hips at y = 0
engine::MeshPtr personArmMesh(const Outfit& o);
engine::MeshPtr personLegMesh(const Outfit& o);

// A few outfits to tell passengers apart.
const Outfit& outfit(int i);

} // namespace content::assets
