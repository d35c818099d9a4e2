#pragma once
// Whether the object a click reached is the given button of a screen (a button the scene left
// out is never clicked).

#include <engine/core/Core.h>

namespace game {

inline bool named(const engine::Object& clicked, const engine::Ref<engine::Object>& button) {
    return button && clicked.name() == button->name();
}

} // namespace game
