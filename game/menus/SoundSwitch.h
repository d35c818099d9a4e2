#pragma once
// What the car stages' two immediate-mode screens share for their sound switch: the sound
// sources that were there when the screen was made, and the switch's picture, which follows
// whether sound is on. Neither screen stores the switch; it lasts as long as the screen.

#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <engine/gui/GUIStyle.h>

#include <vector>

namespace game {

using AudioSources = std::vector<engine::Ref<engine::AudioSource>>;

// Every sound source on an active object of the loaded scenes, in creation order.
AudioSources collectAudioSources();
void stopAll(const AudioSources& sources);
void playAll(const AudioSources& sources);

// Shows `picture` as the switch's normal-state background (nothing without a style).
void showSwitchPicture(const engine::GUIStylePtr& style, const engine::TexturePtr& picture);

// The 480 by 320 reference space of both screens, stretched to the screen.
void useReferenceSpace();

} // namespace game
