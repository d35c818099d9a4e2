#pragma once
// What the touches of one physics step do to a pedal: each touch on it presses it, unless it is
// lifting there (only Ended releases; a cancelled touch still presses), and the last such touch
// in the list decides. Touches elsewhere leave the pedal as it was, so a finger that slides off
// and lifts outside leaves it pressed. Pedals listen only while the game runs at exactly normal
// speed: the pause panel and the empty fuel gauge slow it to 0.9, a frozen game stops it.

#include <engine/core/Core.h>
#include <engine/gui/ScreenTexture.h>

#include <optional>

namespace game {

// True: pressed, false: released, none: no touch on the pedal (or the game not at speed 1).
std::optional<bool> pedalTouches(const engine::ScreenTexture* pedal);

// The element a pedal component tests: the one on its own object, else the one it sizes.
const engine::ScreenTexture* pedalElement(const engine::Component& pedal,
                                          const engine::Ref<engine::ScreenTexture>& sized);

} // namespace game
