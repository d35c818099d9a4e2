#pragma once
// Strips along a road's centre line: the meshes of asphalt, kerbs with their pavements, and the
// land a road runs through. Each follows the line's rises and falls and its rounded corners.

#include <content/places/CentreLine.h>
#include <engine/render/Mesh.h>

#include <vector>

namespace content::places {

// A stretch of the line, from one distance to another.
struct Stretch {
    float from = 0;
    float to = 0;
};

// The stretches of [from, to] left once `gaps` (in any order, overlapping or not) are taken out.
std::vector<Stretch> without(Stretch whole, std::vector<Stretch> gaps);

// The asphalt between `across` metres left and right of the line, its surface on the line;
// u runs 0 to width / 10 across and v one unit per 10 m along, as the road texture wants.
engine::MeshPtr asphaltRibbon(const CentreLine& line, Stretch s, float width);

// A pavement on one side (+1 right, -1 left) from the asphalt's edge out by `pavement`, raised
// by the kerb's height, with the kerb's face down to the asphalt and an outer face down to the
// land; one piece per stretch, in vertex colours.
engine::MeshPtr kerbRibbon(const CentreLine& line, const std::vector<Stretch>& stretches,
                           float halfWidth, float pavement, int side, engine::Vec4 paving,
                           engine::Vec4 kerb);

// The land over `s` from `land` metres left of the line to `land` right, a little below the
// asphalt, with banks falling `drop` metres at its edges and ends; texture coordinates in world
// space (one unit per 10 m), so where two roads' lands overlap they show the same ground. `street`
// is the half-width of asphalt and pavement, under which the land dips.
engine::MeshPtr landRibbon(const CentreLine& line, Stretch s, float street, float land, float drop);

inline constexpr float kKerbHeight = 0.15f;
inline constexpr float kLandBelowRoad = 0.03f;
inline constexpr float kLandUnderStreet = 0.4f;

} // namespace content::places
