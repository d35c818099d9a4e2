#pragma once
// What the GUI tests share: an engine with the standard systems on a screen of a chosen size,
// a screen component whose onGUI pass runs whatever the test gives it, and the ways a player
// reaches the screen (fingers and the mouse, at points given in GUI pixels).

#include <engine/core/Core.h>
#include <engine/gui/GUI.h>
#include <engine/gui/GuiSystem.h>
#include <engine/gui/ScreenTexture.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace guitest {

// A screen that draws itself with whatever `draw` does, every GUI pass.
class DrawingScreen : public engine::Behaviour {
public:
    std::function<void()> draw;
    void onGUI() override {
        if (draw) draw();
    }
};

// The 480 by 320 layout stretched to the screen, as the car stages' screens set it.
inline engine::Mat4 referenceLayout() {
    return engine::GUIUtility::scaleMatrix({static_cast<float>(engine::Screen::width()) / 480.0f,
                                            static_cast<float>(engine::Screen::height()) / 320.0f});
}

// Where a command lands on the screen: the box around its corners, in screen GUI pixels.
inline engine::Rect onScreen(const engine::GuiCommand& c) {
    const engine::Rect& r = c.rect;
    const engine::Vec2 corners[] = {
        {r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    engine::Vec2 lo(1e30f), hi(-1e30f);
    for (auto p : corners) {
        engine::Vec2 q(c.matrix * engine::Vec4(p, 0, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A GUI point through a command's matrix.
inline engine::Vec2 mapped(const engine::GuiCommand& c, engine::Vec2 p) {
    return engine::Vec2(c.matrix * engine::Vec4(p, 0, 1));
}

class GuiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GuiTest() { e.createScene(); }

    void screenSize(int w, int h) { e.input().setScreenSize(w, h); }
    DrawingScreen& screen(std::function<void()> draw) {
        auto& s = e.createObject("screen").addComponent<DrawingScreen>();
        s.draw = std::move(draw);
        return s;
    }
    void frame() { e.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    engine::GuiSystem& gui() { return *e.system<engine::GuiSystem>(); }
    const std::vector<engine::GuiCommand>& commands() { return gui().commands(); }

    // Input at points in GUI pixels (origin top left), fed the way the front ends feed it.
    engine::Vec2 touchPixels(engine::Vec2 gui) {
        return {gui.x, static_cast<float>(e.input().screenHeight()) - gui.y};
    }
    void touch(int finger, engine::TouchPhase phase, engine::Vec2 gui) {
        e.input().touch(finger, phase, touchPixels(gui));
    }
    // The headless runner's `tap X Y`: a touch that begins, and ends a frame later.
    void tap(engine::Vec2 gui, int finger = 7) {
        touch(finger, engine::TouchPhase::Began, gui);
        touch(finger, engine::TouchPhase::Ended, gui);
    }
    void mouse(engine::Vec2 gui, bool down) {
        e.input().mouseMove(touchPixels(gui));
        e.input().mouseButton(0, down);
    }

    engine::Engine e;
};

} // namespace guitest
