#pragma once
// The paints of a traffic light's lamps: each colour glowing (unlit, so it reads at night and
// in shade) or dark. Shared by every light, so a junction's lamps cost no paint of their own.

#include <engine/render/Material.h>
#include <packages/traffic/TrafficLight.h>

namespace traffic::detail {

engine::MaterialPtr lampPaint(Signal colour, bool lit);

} // namespace traffic::detail
