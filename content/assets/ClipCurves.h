#pragma once
// Curves for the clips made in code: a swing to and fro, a bob up and down, a full turn, and a
// value held still. Periodic curves end on the value they start with, so a looping clip of the
// period's length wraps without a jump.

#include <engine/anim/Animation.h>

#include <vector>

namespace content::assets::curves {

// Over a clip of `length` seconds, `cycles` whole waves (sixteen keys each) of phase `phase`
// (in cycles): a turn about `axis` of amplitude * sin(...) degrees, ...
std::vector<engine::Keyframe<engine::Quat>> swing(engine::Vec3 axis, float amplitudeDegrees,
                                                  float length, int cycles = 1, float phase = 0);
// ... or `rest` + offset * sin(...).
std::vector<engine::Keyframe<engine::Vec3>> bob(engine::Vec3 rest, engine::Vec3 offset,
                                                float length, int cycles = 1, float phase = 0);
// One whole turn about `axis` per period (eight keys, so each span is the short way round).
std::vector<engine::Keyframe<engine::Quat>> spin(engine::Vec3 axis, float period);

std::vector<engine::Keyframe<engine::Quat>> still(engine::Quat rotation);
std::vector<engine::Keyframe<engine::Vec3>> still(engine::Vec3 value);

} // namespace content::assets::curves
