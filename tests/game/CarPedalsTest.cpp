// The car's touch controls as fingers meet them: the gas and brake pedals (sized from the
// screen, pressed by any touch that is not lifting, listening only at normal game speed), the
// gear button (a resting finger flips it every step, whatever the game speed) and the
// forward/reverse toggle.

#include "CarFixture.h"

#include <engine/gui/ScreenTexture.h>
#include <engine/render/Texture.h>
#include <game/car/BrakeScript.h>
#include <game/car/GasScript.h>
#include <game/car/GearScript.h>
#include <game/car/vites.h>

#include <functional>

namespace gametest::car_pedals_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class CarControls : public CarTest {
protected:
    // The stage with the controls grouped under "RacePadel", started.
    void makeControls(int w = 1280, int h = 720) {
        makeStage();
        // The size must be set before the step below, in which the pedals take their size from it.
        e.input().setScreenSize(w, h);
        car->automatic = false;
        engine::Object& pad = e.createObject("RacePadel");
        gasPedal = element("gasPedal", pad, {0.8f, 0.05f});
        auto& gas = gasPedal->gameObject().addComponent<game::GasScript>();
        gas.gasPedal = gasPedal;
        gas.car = car;
        brakePedal = element("brakePedal", pad, {0.65f, 0.05f});
        auto& brake = brakePedal->gameObject().addComponent<game::BrakeScript>();
        brake.brakePedal = brakePedal;
        brake.car = car;
        gear = element("gear", pad, {0.05f, 0.6f});
        // The gear button gets its rectangle here; the pedals' rectangles are left to their
        // scripts, which is why middle() is of use only after the closing step.
        gear->pixelInset = {0, 0, 100, 100};
        gearScript = &gear->gameObject().addComponent<game::GearScript>();
        gearScript->gear = gear;
        gearScript->backGear = picture("backGear");
        gearScript->frontGear = picture("frontGear");
        gearScript->car = car;
        steps(1);
    }
    engine::ScreenTexture* element(const char* name, engine::Object& parent, Vec2 anchor) {
        auto& t = e.createObject(name, &parent).addComponent<engine::ScreenTexture>();
        t.anchor = anchor;
        return &t;
    }
    static engine::TexturePtr picture(const char* name) {
        // A name is all a picture needs here, since the tests compare pointers or names and never
        // pixels.
        auto t = std::make_shared<engine::Texture>();
        t->name = name;
        return t;
    }
    static Vec2 middle(const engine::ScreenTexture* t) { return t->screenRect().center(); }
    // A finger event, seen by the physics steps of the frame after the one it arrives in.
    void finger(int id, TouchPhase phase, Vec2 at) {
        e.input().touch(id, phase, at);
        steps(2);
    }

    engine::ScreenTexture* gasPedal = nullptr;
    engine::ScreenTexture* brakePedal = nullptr;
    engine::ScreenTexture* gear = nullptr;
    game::GearScript* gearScript = nullptr;
};

TEST_F(CarControls, ThePedalsTakeTheirSizeFromTheScreenWidth) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 640}}) {
        makeControls(w, h);
        const float fw = static_cast<float>(w);
        EXPECT_FLOAT_EQ(gasPedal->pixelInset.x, 0);
        // At 1280 wide the gas pedal is 192 by 230.4 and the brake 192 by 128, shifted 64 to the
        // left. The heights come from the width too, so the second screen, 960 by 640, has another
        // aspect ratio to catch a mix-up.
        EXPECT_FLOAT_EQ(gasPedal->pixelInset.width, 0.15f * fw);
        EXPECT_FLOAT_EQ(gasPedal->pixelInset.height, 0.18f * fw);
        EXPECT_FLOAT_EQ(brakePedal->pixelInset.x, -0.05f * fw);
        EXPECT_FLOAT_EQ(brakePedal->pixelInset.width, 0.15f * fw);
        EXPECT_FLOAT_EQ(brakePedal->pixelInset.height, 0.1f * fw);
    }
}

// Each pedal case runs on the gas and on the brake.
struct Pedal {
    const char* name;
    // Functions and not values, because the cases are listed before any stage, pedal or car
    // exists.
    std::function<engine::ScreenTexture*(CarControls&)> element;
    std::function<bool(const game::jCar&)> pressed;
};

class PedalTouch : public CarControls, public ::testing::WithParamInterface<Pedal> {
protected:
    Vec2 on() { return middle(GetParam().element(*this)); }
    // 400 pixels clears either pedal: at 1280 wide the taller one, the gas, reaches about 115 from
    // its middle.
    Vec2 off() { return on() + Vec2(0, 400); }
    bool pressed() const { return GetParam().pressed(*car); }
};

struct PedalAccess : CarControls {
    static engine::ScreenTexture* gas(CarControls& c) {
        return static_cast<PedalAccess&>(c).gasPedal;
    }
    static engine::ScreenTexture* brake(CarControls& c) {
        return static_cast<PedalAccess&>(c).brakePedal;
    }
};

TEST_P(PedalTouch, AFingerSlidingOffLeavesThePedalPressed) {
    makeControls();
    finger(1, TouchPhase::Began, on());
    EXPECT_TRUE(pressed());
    finger(1, TouchPhase::Moved, off());
    finger(1, TouchPhase::Ended, off());
    steps(4);
    EXPECT_TRUE(pressed()) << "lifted outside the pedal";
    // Finger 2 never pressed anything. The phase and the place of a touch count, not which finger
    // began the press.
    finger(2, TouchPhase::Ended, on());
    EXPECT_FALSE(pressed()) << "only a touch ending on the pedal lets it go";
}

TEST_P(PedalTouch, ACancelledTouchPresses) {
    makeControls();
    // Only the ended phase lets go, so a cancelled touch counts as a press even with no beginning
    // before it.
    finger(1, TouchPhase::Canceled, on());
    EXPECT_TRUE(pressed());
}

// Each touch on the pedal writes its state in turn and the last in the list wins. While finger 2
// lifts, finger 1 presses and finger 2 releases, so the pedal ends up released; one step later
// only finger 1 is left and it is pressed.
TEST_P(PedalTouch, TheLaterOfTwoTouchesDecides) {
    makeControls();
    finger(1, TouchPhase::Began, on());
    e.input().touch(2, TouchPhase::Began, on());
    steps(2);
    ASSERT_TRUE(pressed());
    e.input().touch(2, TouchPhase::Ended, on());
    e.step(kStep); // the lift arrives
    e.step(kStep); // its step: finger 2, later in the list, lets go
    EXPECT_FALSE(pressed());
    e.step(kStep); // the finger still resting presses it again
    EXPECT_TRUE(pressed());
}

TEST_P(PedalTouch, BelowNormalSpeedThePedalKeepsItsState) {
    makeControls();
    finger(1, TouchPhase::Began, on());
    ASSERT_TRUE(pressed());
    // The scale that the failure and pause panels and the empty tank set. Neither the first
    // finger's lift nor a second one's gets through; a lift after the scale is back at 1 does.
    engine::Time::setTimeScale(0.9f);
    finger(1, TouchPhase::Ended, on());
    steps(10);
    EXPECT_TRUE(pressed()) << "a pause panel or an empty tank leaves the pedal as it was";
    finger(2, TouchPhase::Ended, on());
    EXPECT_TRUE(pressed());
    engine::Time::setTimeScale(1);
    finger(3, TouchPhase::Ended, on());
    EXPECT_FALSE(pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Pedals, PedalTouch,
    ::testing::Values(
        Pedal{"gas", PedalAccess::gas, [](const game::jCar& c) { return c.speed == 1.0f; }},
        Pedal{"brake", PedalAccess::brake, [](const game::jCar& c) { return c.brakeButton; }}),
    [](const auto& info) { return std::string(info.param.name); });

// PedalTouch reads the gas as pressed at speed 1 and would take any other speed as released; this
// case pins the released speed to exactly 0.
TEST_F(CarControls, TheGasPedalWritesZeroOnRelease) {
    makeControls();
    finger(1, TouchPhase::Began, middle(gasPedal));
    ASSERT_EQ(car->speed, 1);
    finger(1, TouchPhase::Ended, middle(gasPedal));
    EXPECT_EQ(car->speed, 0);
}

TEST_F(CarControls, AFingerRestingOnTheGearButtonFlipsTheGearEveryStep) {
    makeControls();
    e.input().touch(1, TouchPhase::Began, middle(gear));
    e.step(kStep);
    // The touch arrived in the step above without flipping anything yet, so the count starts from
    // gear 1; the six steps then go 0, 1, 0, 1, 0, 1. Gear 0 shows backGear and gear 1 frontGear.
    int expected = 1;
    for (int s = 0; s < 6; ++s) {
        e.step(kStep);
        expected = 1 - expected;
        ASSERT_EQ(car->currentGear, expected) << "step " << s;
        EXPECT_EQ(gear->texture, expected == 0 ? gearScript->backGear : gearScript->frontGear);
    }
    // Behind the pause panel it goes on flipping.
    engine::Time::setTimeScale(0.9f);
    int flips = 0;
    for (int f = 0; f < 20; ++f) {
        const int before = car->currentGear;
        e.step(kStep);
        flips += car->currentGear != before ? 1 : 0;
    }
    // At 0.9 twenty frames hold about 18 physics steps, and a frame without one flips nothing. 17
    // leaves room for where the steps fall.
    EXPECT_GE(flips, 17);
    EXPECT_FALSE(car->geri) << "the gear button never touches the reverse flag";
}

TEST_F(CarControls, TheGearButtonIgnoresALiftAndGearsAboveFirst) {
    makeControls();
    finger(1, TouchPhase::Ended, middle(gear));
    EXPECT_EQ(car->currentGear, 1) << "a touch ending on the button";
    car->currentGear = 3;
    finger(2, TouchPhase::Began, middle(gear));
    EXPECT_EQ(car->currentGear, 3);
    // The element starts without a texture, so null shows that neither touch got as far as setting
    // a picture.
    EXPECT_EQ(gear->texture, nullptr);
}

class Toggle : public CarControls {
protected:
    void makeToggle(bool reverse) {
        makeControls(960, 640);
        // Set before the toggle's first step, because the toggle looks at the flag when it starts:
        // forward puts its own picture into the style, reverse leaves the style alone.
        car->geri = reverse;
        style = std::make_shared<engine::GUIStyle>();
        style->normal.background = picture("scene's own");
        toggle = &e.createObject("vites").addComponent<game::vites>();
        toggle->ileri = picture("ileri");
        toggle->geri = picture("geri");
        toggle->car = car;
        toggle->vitesstyle = style;
        steps(1);
    }
    // A press and release of the mouse at a point in screen GUI pixels.
    void press(Vec2 gui) { guiClick(gui, kStep); }
    engine::GUIStylePtr style;
    game::vites* toggle = nullptr;
};

TEST_F(Toggle, FlipsTheReverseFlagAndItsPictureWithinItsStretchedRectangle) {
    makeToggle(false);
    EXPECT_EQ(style->normal.background, toggle->ileri);
    // On 960 by 640 the button covers 760 to 880 across and 110 to 330 down.
    press({761, 111});
    EXPECT_TRUE(car->geri);
    EXPECT_EQ(style->normal.background, toggle->geri);
    press({879, 329});
    EXPECT_FALSE(car->geri);
    EXPECT_EQ(style->normal.background, toggle->ileri);
    // The clicks above lie one pixel inside two opposite corners; these lie two pixels beyond each
    // of the four sides. The flag is forward before each, so a wrong flip shows up as reverse.
    for (Vec2 outside : {Vec2(758, 200), Vec2(882, 200), Vec2(800, 108), Vec2(800, 332)}) {
        press(outside);
        EXPECT_FALSE(car->geri) << outside.x << "," << outside.y;
    }
    EXPECT_EQ(car->currentGear, 1) << "the toggle never touches the gear";
}

TEST_F(Toggle, InReverseAlreadyTheStyleKeepsTheScenesPicture) {
    makeToggle(true);
    EXPECT_EQ(style->normal.background->name, "scene's own");
    press({820, 220});
    EXPECT_FALSE(car->geri);
    EXPECT_EQ(style->normal.background, toggle->ileri);
}

} // namespace
} // namespace gametest::car_pedals_test
