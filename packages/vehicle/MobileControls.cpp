#include <packages/vehicle/ControlLayout.h>
#include <packages/vehicle/MobileControls.h>

namespace vehicle {

namespace {
void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}
} // namespace

void MobileControls::applyStoredLayout() {
    if (viewModeKey.empty()) return;
    switch (engine::Prefs::getInt(viewModeKey, kDefaultLayout)) {
    case kButtonsLayout:
        setActive(dashboard, false);
        useButtons = true;
        useSteeringWheel = false;
        useTilt = false;
        break;
    case kSteeringWheelLayout:
        setActive(dashboard, true);
        useSteeringWheel = true;
        useButtons = false;
        useTilt = false;
        break;
    case kTiltLayout:
        useTilt = true;
        useSteeringWheel = false;
        useButtons = false;
        break;
    default:
        return;
    }
    showInputs();
}

void MobileControls::showInputs() {
    setActive(steeringWheel, useSteeringWheel);
    setActive(leftButton, useButtons);
    setActive(rightButton, useButtons);
}

} // namespace vehicle
