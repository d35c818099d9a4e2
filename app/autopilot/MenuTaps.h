#pragma once
// The taps a player makes on the menus and panels, by the names of their buttons.

#include <engine/core/Core.h>

#include <string_view>

namespace app::autopilot {

// The active button of that name (below `within` when given), or null.
engine::Object* activeButton(engine::Engine& engine, std::string_view name,
                             const engine::Object* within = nullptr);
// Taps it for the next frame; false when there is no such button to tap.
bool tapButton(engine::Engine& engine, std::string_view name,
               const engine::Object* within = nullptr);

// The highest level whose button on the level selection can be chosen; 0 when none can.
int highestOpenLevel(engine::Engine& engine);

} // namespace app::autopilot
