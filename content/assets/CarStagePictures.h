#pragma once
// The pictures of the car stages' screens, painted in code: the title's buttons and its
// cross-promotion box, and the stage board's numbered tiles.

#include <engine/render/Texture.h>

namespace content::assets {

engine::TexturePtr startButtonPicture();    // a green button with a play arrow
engine::TexturePtr soundOnPicture();        // a speaker sending out waves
engine::TexturePtr soundMutePicture();      // the speaker crossed out
engine::TexturePtr crossPromotionPicture(); // a car racing over hills, framed like an ad
// A stage's tile with its number: bright while it can be played, grey while it is locked.
engine::TexturePtr stageTilePicture(int stage, bool open);

} // namespace content::assets
