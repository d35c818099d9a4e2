#pragma once
// Shows the scene through a list of cameras in turn: one at a time, each for `TimeSwitch`
// seconds of game time, back to the first after the last; a small box at the top left names
// the camera by its place in the list ("Camera: 1" for the first). The list is counted on the
// first frame.

#include <engine/core/Core.h>
#include <engine/render/Camera.h>

#include <vector>

namespace game {

class CameraSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Camera>> Cam; // in switching order
    float TimeSwitch = 0;                         // game seconds per camera; 0 means 5

    void start() override;
    void update() override;
    void onGUI() override;
    void reflect(engine::FieldVisitor& v) override {
        v("Cam", Cam);
        v("TimeSwitch", TimeSwitch);
    }

    int Active() const { return Switch; } // index of the camera showing

private:
    void enable(int index, bool on);

    int CountCamera = 0;
    int Switch = 0;
    float DownTime = 0;
};

} // namespace game
