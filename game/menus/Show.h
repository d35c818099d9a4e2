#pragma once
// Shows or hides a screen's part that the scene may have left out.

#include <engine/core/Core.h>

namespace game {

inline void show(const engine::Ref<engine::Object>& part, bool visible) {
    if (part) part->setActive(visible);
}

} // namespace game
