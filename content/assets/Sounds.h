#pragma once
// Sounds made in code.

#include <engine/audio/AudioClip.h>

namespace content::assets {

// A short rising two-note chime: a passenger has boarded.
engine::AudioClipPtr pickUpChime();

} // namespace content::assets
