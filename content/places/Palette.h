#pragma once
// The look of each kind of place: its land, paving and kerbs, the mix of buildings and trees
// along its streets, and its landscape round about.

#include <content/scenes/LevelLayout.h>
#include <engine/math/Math.h>

namespace content::places {

enum class Frontage { Blocks, Shops, Houses, Sheds, Farms, Huts, Trees, None };

struct Palette {
    engine::Vec4 land;
    engine::Vec4 paving;
    engine::Vec4 kerb;
    Frontage near;       // what lines the streets
    Frontage far;        // what stands behind, further out
    float density = 1;   // share of the frontage that is built on
    float floorsMin = 1; // storeys of the blocks and shops
    float floorsMax = 3;
    engine::Vec4 terrain; // the land round the level
    engine::Vec4 rock;    // its mountains
    bool snow = false;
    engine::Vec4 water;
    bool pines = false; // conifers rather than round trees
    bool palms = false;
};

const Palette& paletteOf(Place place);

} // namespace content::places
