#pragma once
// The plain colours the placeholder scenes are painted in.

#include <engine/render/Material.h>

namespace content::assets {

engine::MaterialPtr litColour(engine::Vec4 colour, std::string name);

namespace colours {
inline const engine::Vec4 kAsphalt{0.22f, 0.22f, 0.24f, 1};
inline const engine::Vec4 kBusYellow{0.95f, 0.72f, 0.12f, 1};
inline const engine::Vec4 kBusTrim{0.15f, 0.15f, 0.18f, 1};
} // namespace colours

} // namespace content::assets
