#pragma once
// The on-screen steering wheel: a square picture near the bottom-left corner that one finger
// grabs and turns. The finger's turning adds up into a wheel angle of up to `maximumAngle`
// degrees either way (more than a full turn in one grip); let go, the wheel springs back to the
// centre at `wheelFreeSpeed` degrees per second of game time. The car reads GetAngle().
//
// Only a touch that begins on the wheel grabs it; within 20 pixels of the centre the finger's
// direction is remembered but does not turn the wheel, so leaving that circle makes no jump.
// The wheel's place is fixed on the first frame.

#include <engine/core/Core.h>
#include <engine/render/Texture.h>

namespace game {

class Direction1 : public engine::Behaviour {
public:
    float maximumAngle = 500;        // degrees either way
    float wheelSize = 256;           // pixels; 0.2 of the screen width from the first frame
    engine::Vec2 deltaPivot{0};      // drawing pivot's offset from the centre, GUI pixels
    float wheelFreeSpeed = 200;      // degrees per second back to the centre
    engine::TexturePtr wheelTexture; // the wheel picture
    float RectX = 25;                // pixels from the screen's left edge
    float RectY = 25;                // pixels from the screen's bottom edge

    // The wheel angle over its maximum, -1 to 1; positive turned counter-clockwise.
    float GetAngle() const { return wheelAngle / maximumAngle; }

    // Radius around the centre, pixels, inside which the finger does not turn the wheel.
    static constexpr float kInnerCircle = 20;

    void start() override;
    void update() override;
    void onGUI() override;
    void reflect(engine::FieldVisitor& v) override;

    // What the tests read.
    float WheelAngle() const { return wheelAngle; }
    bool WheelBeingHeld() const { return wheelBeingHeld; }
    engine::Rect WheelPosition() const { return wheelPosition; }
    engine::Vec2 WheelCenter() const { return wheelCenter; }

private:
    float directionAngle(engine::Vec2 touchPoint) const;
    void follow();
    void grabOrReturn();

    float wheelAngle = 0;
    bool wheelBeingHeld = false;
    engine::Rect wheelPosition;  // GUI pixels
    engine::Vec2 wheelCenter{0}; // touch pixels
    float wheelTempAngle = 0;    // the finger's direction angle in the previous frame
    int touchId = -1;
    engine::Vec2 touchPosition{0}; // touch pixels
};

} // namespace game
