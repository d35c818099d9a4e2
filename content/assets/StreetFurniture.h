#pragma once
// What stands on a pavement, made in code on y = 0 and vertex-coloured: street lights leaning
// over the road (+x), traffic lights facing the oncoming traffic (+z), road signs, bollards and
// benches. (The bus stop's shelter is in StreetProps.)

#include <engine/render/Mesh.h>

namespace content::assets {

engine::Mesh streetLightModel(float height);
// A pole with a three-lamp head; `lit` 0 red, 1 amber, 2 green is drawn bright.
engine::Mesh trafficLightModel(int lit);
// A round sign (a speed limit) or a blue square one (a direction), on a pole.
engine::Mesh roadSignModel(bool round);
engine::Mesh benchModel();
engine::Mesh fenceModel(float length, engine::Vec4 colour);

} // namespace content::assets
