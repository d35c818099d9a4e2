#pragma once
// The game's sounds made in code, so it is audible without any sound files. Each clip is made
// once and shared. (The pick-up chime lives in Sounds.h.)

#include <engine/audio/AudioClip.h>

namespace content::assets {

// A diesel idle that loops seamlessly; the bus raises its pitch with the engine speed.
engine::AudioClipPtr engineHum();
// A short dull blast with a rumbling tail: the bus hit something explosive.
engine::AudioClipPtr explosion();
// The hiss of the bus's door opening or closing, ending on the thud of the leaves; 0.7 s.
engine::AudioClipPtr doorHiss();
// A soft tick for buttons.
engine::AudioClipPtr buttonClick();
// A light looping tune for the menus.
engine::AudioClipPtr menuMusic();

} // namespace content::assets
