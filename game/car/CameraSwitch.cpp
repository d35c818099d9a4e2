#include <engine/gui/GUI.h>
#include <game/car/CameraSwitch.h>

#include <string>

namespace game {

void CameraSwitch::enable(int index, bool on) {
    if (auto* c = Cam[static_cast<size_t>(index)].get()) c->setEnabled(on);
}

void CameraSwitch::start() {
    if (TimeSwitch == 0) TimeSwitch = 5;
    DownTime = TimeSwitch;
    CountCamera = static_cast<int>(Cam.size());
    Switch = 0;
    if (CountCamera <= 0) return;
    enable(0, true);
    for (int i = 1; i < CountCamera; ++i)
        enable(i, false);
}

void CameraSwitch::update() {
    if (CountCamera <= 0) return;
    DownTime -= engine::Time::deltaTime();
    if (DownTime > 0) return;
    enable(Switch, false);
    Switch += 1;
    if (Switch > CountCamera - 1) Switch = 0;
    enable(Switch, true);
    DownTime = TimeSwitch; // the overshoot is dropped
}

void CameraSwitch::onGUI() {
    if (CountCamera <= 0) return;
    // Screen pixels as they are: the GUI transform is the identity at the start of a pass.
    engine::GUI::textArea({10, 10, 100, 40}, "Camera: " + std::to_string(Switch + 1));
}

} // namespace game
