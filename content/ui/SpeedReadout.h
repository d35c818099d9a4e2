#pragma once
// The bus's speed in km/h and its gear on the HUD, in every view: the player's vehicle is the
// one with the car controller, looked for again whenever it is gone (before it is spawned, and
// after a respawn). Until there is one the readout shows 0 and no gear.

#include <engine/core/Core.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/ShownValue.h>
#include <packages/vehicle/CarController.h>

#include <string>

namespace content::ui {

class SpeedReadout : public engine::Behaviour {
public:
    engine::Ref<engine::Text> speedText; // whole km/h, either way
    engine::Ref<engine::Text> gearText;  // 1 and up, R backwards, - before there is a bus

    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("speedText", speedText);
        v("gearText", gearText);
    }

    // What the readout shows for a speed (km/h, negative backwards) and a gear.
    static std::string speedShown(float kmh);
    static std::string gearShown(int gear);

private:
    engine::Ref<vehicle::CarController> m_car;
    // The text of each label is made again only when its number changes.
    engine::ShownValue<long> m_speedShown;
    engine::ShownValue<int> m_gearShown;
};

} // namespace content::ui
