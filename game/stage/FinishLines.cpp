#include <game/stage/FinishLines.h>

namespace game {

bool finishReached(std::string_view scene, const engine::Vec3& p) {
    if (scene == "scene1") return p.z > -409;
    if (scene == "scene2") return p.z >= -242; // the one line that counts when touched
    if (scene == "scene3") return p.x < -220;  // this road ends towards negative x
    if (scene == "scene4") return p.z > 19;
    if (scene == "scene5") return p.z > -820;
    if (scene == "scene6") return p.z > 200;
    if (scene == "scene7") return p.z > 1040;
    if (scene == "scene8") return p.z > 440 && p.y > 228; // the finish is on the hilltop
    // Far enough out that a float near the line differs from the decimal number: the line is
    // where the decimal says, so the float z is widened before it is compared.
    if (scene == "scene9") return static_cast<double>(p.z) > 2655.299;
    if (scene == "scene10") return p.z > 4998;
    return false;
}

} // namespace game
