/*
 * Builds the driving controls in two steps, because the car needs the steering wheel and the
 * pedals need the car. The first step makes the group and the wheel; the second puts pictures and
 * their scripts into that group and points each script at the car. A picture and its script sit on
 * the same object.
 */
#include <content/assets/CarControlPictures.h>
#include <content/car/CarControls.h>
#include <engine/gui/GUIStyle.h>
#include <engine/gui/ScreenTexture.h>
#include <game/car/BrakeScript.h>
#include <game/car/GasScript.h>
#include <game/car/GearScript.h>
#include <game/car/vites.h>

namespace content::car {

using engine::Object;
using engine::Vec2;

namespace {

// A picture pinned to `anchor` of the screen (0..1 from the bottom left); the pedals size
// their own insets from the screen on their first frame.
engine::ScreenTexture& screenPicture(engine::Scene& scene, Object& parent, std::string name,
                                     engine::TexturePtr picture, Vec2 anchor) {
    // The caller gets the picture and reaches the object through it, to add the script that works
    // it.
    Object& o = scene.createObject(std::move(name), &parent);
    auto& t = o.addComponent<engine::ScreenTexture>();
    t.texture = std::move(picture);
    t.anchor = anchor;
    return t;
}

} // namespace

CarControls buildCarControls(engine::Scene& scene) {
    CarControls c;
    c.racePadel = &scene.createObject("RacePadel");
    Object& wheel = scene.createObject("direksiyon", c.racePadel);
    c.steering = &wheel.addComponent<game::Direction1>();
    c.steering->wheelTexture = assets::steeringWheelPicture();
    return c;
}

// Call it once for each result of buildCarControls: it dereferences `racePadel`, which is null in
// a default CarControls, and a second call would add a second set of controls.
void connectCarControls(engine::Scene& scene, const CarControls& controls, game::jCar& car) {
    Object& group = *controls.racePadel;

    auto& gasPicture =
        screenPicture(scene, group, "gasPedal", assets::gasPedalPicture(), {0.8f, 0.05f});
    auto& gas = gasPicture.gameObject().addComponent<game::GasScript>();
    gas.gasPedal = &gasPicture;
    gas.car = &car;

    // Same height as the gas pedal, 0.15 of the width to its left: 192 pixels on a screen 1280
    // wide.
    auto& brakePicture =
        screenPicture(scene, group, "brakePedal", assets::brakePedalPicture(), {0.65f, 0.05f});
    auto& brake = brakePicture.gameObject().addComponent<game::BrakeScript>();
    brake.brakePedal = &brakePicture;
    brake.car = &car;

    // Above the steering wheel, clear of the panels in the middle of the screen; a fixed size.
    auto& gearPicture =
        screenPicture(scene, group, "gearButton", assets::firstGearPicture(), {0.03f, 0.45f});
    gearPicture.pixelInset = {0, 0, 110, 110};
    auto& gear = gearPicture.gameObject().addComponent<game::GearScript>();
    gear.gear = &gearPicture;
    // Taken from the picture already on show, so the button starts out as the forward gear.
    gear.frontGear = gearPicture.texture;
    gear.backGear = assets::reverseGearPicture();
    gear.car = &car;

    auto& toggle = scene.createObject("vites", &group).addComponent<game::vites>();
    toggle.ileri = assets::forwardPicture();
    toggle.geri = assets::reversePicture();
    toggle.car = &car;
    // The toggle has no ScreenTexture; its picture is the style's background, which starts as
    // `ileri`.
    toggle.vitesstyle = std::make_shared<engine::GUIStyle>();
    toggle.vitesstyle->name = "vites";
    toggle.vitesstyle->normal.background = toggle.ileri;
}

} // namespace content::car
