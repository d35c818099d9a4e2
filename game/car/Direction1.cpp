/*
 * Turns touches into a wheel angle, in one of two modes per frame: a held wheel adds up the change
 * in the finger's direction since the frame before, a free one looks for a new grip and runs back
 * toward 0. Touch points count y from the bottom of the screen and GUI rectangles from the top, so
 * the wheel's place is kept in both systems.
 */
#include <engine/gui/GUI.h>
#include <engine/gui/GUIUtility.h>
#include <game/car/Direction1.h>

#include <algorithm>
#include <cmath>

namespace game {

void Direction1::reflect(engine::FieldVisitor& v) {
    v("maximumAngle", maximumAngle);
    v("wheelSize", wheelSize);
    v("deltaPivot", deltaPivot);
    v("wheelFreeSpeed", wheelFreeSpeed);
    v("wheelTexture", wheelTexture);
    v("RectX", RectX);
    v("RectY", RectY);
}

void Direction1::start() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    wheelSize = 0.2f * w;
    wheelBeingHeld = false;
    wheelPosition = {RectX, h - wheelSize - RectY, wheelSize, wheelSize};
    // The y is flipped into touch pixels: on a 1000 by 1000 screen the wheel is 200 wide and its
    // rectangle starts at y 775, so the centre is 1000 - 775 - 100 = 125 from the bottom.
    wheelCenter = {wheelPosition.x + wheelPosition.width * 0.5f,
                   h - wheelPosition.y - wheelPosition.height * 0.5f};
    wheelAngle = 0;
}

// Unsigned, 0 to 180 degrees, between straight up and the way from the centre to the point.
float Direction1::directionAngle(engine::Vec2 p) const {
    const engine::Vec2 d = p - wheelCenter;
    const float len = glm::length(d);
    if (len < 1e-6f) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN; the clamp keeps that out of
    // the wheel angle.
    return std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * engine::math::kRad2Deg;
}

void Direction1::update() {
    if (wheelBeingHeld)
        follow();
    else
        grabOrReturn();
}

void Direction1::follow() {
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.fingerId != touchId) continue;
        touchPosition = t.position;
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            wheelBeingHeld = false;
    }
    const float a = directionAngle(touchPosition);
    if (glm::distance(touchPosition, wheelCenter) > kInnerCircle) {
        // The direction angle is unsigned, so its change alone does not tell the sense. Clockwise
        // on the right, 0 to 30 gives +30, subtracted; clockwise on the left, 90 to 60 gives -30,
        // added. Both lower the wheel angle by 30.
        const float delta = a - wheelTempAngle;
        // The side decides the sense, so turning clockwise lowers the angle all the way round.
        if (touchPosition.x > wheelCenter.x)
            wheelAngle -= delta;
        else
            wheelAngle += delta;
    }
    // Turning past the stop is dropped, not stored, so turning back takes effect at once.
    wheelAngle = std::clamp(wheelAngle, -maximumAngle, maximumAngle);
    wheelTempAngle = a;
}

void Direction1::grabOrReturn() {
    const float h = static_cast<float>(engine::Screen::height());
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        const engine::Vec2 gui(t.position.x, h - t.position.y);
        if (!wheelPosition.contains(gui)) continue;
        // No break: of several fingers landing at once, the last holds the wheel.
        wheelBeingHeld = true;
        wheelTempAngle = directionAngle(t.position);
        touchId = t.fingerId;
    }
    if (wheelAngle == 0) return;
    const float step = wheelFreeSpeed * engine::Time::deltaTime();
    // A step larger than what is left lands on 0 instead of swinging past it: at 200 degrees per
    // second and 0.02 seconds the step is 4, so 10 becomes 6 and 3 becomes 0.
    if (std::fabs(step) > std::fabs(wheelAngle))
        wheelAngle = 0;
    else
        wheelAngle -= std::copysign(step, wheelAngle);
}

void Direction1::onGUI() {
    const engine::Mat4 saved = engine::GUI::matrix();
    const engine::Vec2 pivot = wheelPosition.center() + deltaPivot;
    engine::GUIUtility::rotateAroundPivot(-wheelAngle, pivot);
    engine::GUI::drawTexture(wheelPosition, wheelTexture);
    // Put back so that whatever is drawn later is not turned with the wheel.
    engine::GUI::setMatrix(saved);
}

} // namespace game
