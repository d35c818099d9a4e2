#pragma once
// A padlock, the sign of a stage that cannot be played yet: a golden body with a keyhole and
// its shackle, about 1.2 m tall, facing -z.

#include <engine/render/Mesh.h>

namespace content::assets {

engine::MeshPtr padlock();

} // namespace content::assets
