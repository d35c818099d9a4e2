#pragma once
// Where each level scene's road ends: the finish condition on the world position of the vehicle,
// by the scene's name. A scene whose name is none of "scene1" to "scene10" has no finish.
//
//     scene1   z > -409          scene6   z > 200
//     scene2   z >= -242         scene7   z > 1040
//     scene3   x < -220          scene8   z > 440 and y > 228
//     scene4   z > 19            scene9   z > 2655.299 (in double precision)
//     scene5   z > -820          scene10  z > 4998
//
// The scene builders place each road's end where its condition holds and every stop and spawn
// point where it does not.

#include <engine/math/Math.h>

#include <string_view>

namespace game {

bool finishReached(std::string_view sceneName, const engine::Vec3& worldPosition);

} // namespace game
