/*
 * Holds one program-wide choice, the bus until something calls the setter; the last call wins.
 */
#include <content/car/DrivingRig.h>

namespace content {

namespace {
DrivingRig g_rig = DrivingRig::Bus;
}

DrivingRig drivingRig() {
    return g_rig;
}
void setDrivingRig(DrivingRig rig) {
    g_rig = rig;
}

void addDrivingRigChoice(engine::Scene& scene, DrivingRig rig) {
    scene.createObject("drivingRig").addComponent<SetsDrivingRig>().car = rig == DrivingRig::Car;
}

} // namespace content
