#include <app/Placement.h>

namespace app {

void placeObject(engine::Object& object, const engine::Vec3& position) {
    object.transform().setPosition(position);
}

} // namespace app
