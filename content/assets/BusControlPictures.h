#pragma once
// The pictures of the bus's on-screen controls, painted in code: the two pedals and the two
// steering buttons, each at rest and held down (pushed in, darker, its shadow gone), the steering
// wheel and the mount it turns in, and the plate of a level that is still locked.

#include <engine/render/Texture.h>

namespace content::assets {

engine::TexturePtr busGasPedalPicture(bool held);   // green, ridged, a double chevron ahead
engine::TexturePtr busBrakePedalPicture(bool held); // red, ridged, the brake lamp's sign
engine::TexturePtr steerLeftPicture(bool held);     // a round button with an arrow to the left
engine::TexturePtr steerRightPicture(bool held);    // the same to the right
// The steering wheel seen from the seat, without a mark of its own: the mark that turns round
// its rim is an element of its own, as the picture itself does not turn.
engine::TexturePtr busSteeringWheelPicture();
engine::TexturePtr wheelMountPicture();  // a dark ring round the steering wheel
engine::TexturePtr lockedLevelPicture(); // a grey plate with a padlock

} // namespace content::assets
