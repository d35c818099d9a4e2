#pragma once
// The pictures of a car stage's driving controls, painted in code: the two pedals, the gear
// button's two faces, the forward/reverse toggle's two faces, the steering wheel and the sky
// behind the stage.

#include <engine/render/Texture.h>

namespace content::assets {

engine::TexturePtr gasPedalPicture();    // a tall green pedal with ridges
engine::TexturePtr brakePedalPicture();  // a wide red pedal with ridges
engine::TexturePtr firstGearPicture();   // the gear button in first gear: "1" on blue
engine::TexturePtr reverseGearPicture(); // the gear button in reverse: "R" on orange
engine::TexturePtr forwardPicture();     // the toggle driving forwards: an arrow up
engine::TexturePtr reversePicture();     // the toggle in reverse: an arrow down
engine::TexturePtr steeringWheelPicture();
engine::TexturePtr skyPicture(); // blue above, pale toward the horizon, a few clouds

} // namespace content::assets
