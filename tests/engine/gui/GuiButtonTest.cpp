// When an immediate-mode button is clicked: a pointer (a finger or the mouse) goes down inside
// it and comes up inside it, and the button's call returns true in the frame the release is
// seen, whatever stretches or turns the button on screen.

#include "GuiFixture.h"

namespace gui_button_test {

using namespace engine;
using guitest::GuiTest;

namespace {

// The title menu's start button on a 960 by 640 screen covers (0, 380) to (210, 540).
constexpr Vec2 kIn{100, 450};
constexpr Vec2 kAlsoIn{200, 530};
constexpr Vec2 kOut{300, 450};

struct Feed {
    enum Kind { Idle, Finger, MouseDown, MouseUp } kind = Idle;
    TouchPhase phase = TouchPhase::Began;
    Vec2 at{0};
};
Feed finger(TouchPhase p, Vec2 at) {
    return {Feed::Finger, p, at};
}
Feed mouseDown(Vec2 at) {
    return {Feed::MouseDown, {}, at};
}
Feed mouseUp(Vec2 at) {
    return {Feed::MouseUp, {}, at};
}
constexpr Feed kIdle{};

struct Gesture {
    const char* name;
    friend void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }
    std::vector<Feed> frames; // what arrives before each frame
    std::vector<int> clickFrames;
};

class Gestures : public GuiTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(Gestures, ClickWhenAPressInsideIsReleasedInside) {
    screenSize(960, 640);
    int frameNo = 0;
    std::vector<int> clicked;
    screen([&] {
        GUI::setMatrix(guitest::referenceLayout());
        if (GUI::button({0, 190, 105, 80})) clicked.push_back(frameNo);
    });
    for (const Feed& f : GetParam().frames) {
        if (f.kind == Feed::Finger) touch(3, f.phase, f.at);
        if (f.kind == Feed::MouseDown) mouse(f.at, true);
        if (f.kind == Feed::MouseUp) mouse(f.at, false);
        frame();
        ++frameNo;
    }
    frames(2);
    EXPECT_EQ(clicked, GetParam().clickFrames);
}

using P = TouchPhase;
INSTANTIATE_TEST_SUITE_P(
    Pointers, Gestures,
    ::testing::Values(
        Gesture{"TapInside", {finger(P::Began, kIn), finger(P::Ended, kIn)}, {1}},
        Gesture{"MouseClickInside", {mouseDown(kIn), mouseUp(kIn)}, {1}},
        Gesture{"HeldThenReleasedElsewhereInside",
                {finger(P::Began, kIn), kIdle, finger(P::Moved, kAlsoIn), kIdle,
                 finger(P::Ended, kAlsoIn)},
                {4}},
        Gesture{"SlidesOutAndBackBeforeTheRelease",
                {finger(P::Began, kIn), finger(P::Moved, kOut), finger(P::Moved, kIn),
                 finger(P::Ended, kIn)},
                {3}},
        Gesture{"BeginsOutsideReleasedInside",
                {finger(P::Began, kOut), finger(P::Moved, kIn), finger(P::Ended, kIn)},
                {}},
        Gesture{"MouseDownOutsideUpInside", {mouseDown(kOut), mouseUp(kIn)}, {}},
        Gesture{"PressedInsideReleasedOutside",
                {finger(P::Began, kIn), finger(P::Moved, kOut), finger(P::Ended, kOut)},
                {}},
        Gesture{"CancelledInside", {finger(P::Began, kIn), finger(P::Canceled, kIn)}, {}},
        Gesture{"TapOutside", {finger(P::Began, kOut), finger(P::Ended, kOut)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class Buttons : public GuiTest {
protected:
    Buttons() { screenSize(960, 640); }
};

TEST_F(Buttons, RunnerTapAndObjectClickPressThem) {
    int clicks = 0;
    screen([&] {
        if (GUI::button({100, 100, 200, 100})) ++clicks;
    });
    // The runner's `tap X Y` queues both touch events at once, its `click` of a 3D object both
    // mouse events; each takes effect over two frames.
    tap({150, 150});
    frame();
    EXPECT_EQ(clicks, 0) << "a press alone clicks nothing";
    frame();
    EXPECT_EQ(clicks, 1);

    mouse({150, 150}, true);
    e.input().mouseButton(0, false);
    frames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, TurnedButtonCatchesTheTurnedShape) {
    // A wide button turned a quarter about its centre (200, 120) stands upright on screen:
    // x 180 to 220, y 20 to 220.
    int clicks = 0;
    screen([&] {
        GUIUtility::rotateAroundPivot(90, {200, 120});
        if (GUI::button({100, 100, 200, 40})) ++clicks;
    });
    tap({200, 40}); // above the unturned button, inside the turned one
    frames(2);
    EXPECT_EQ(clicks, 1);
    tap({280, 120}); // inside the unturned button only
    frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TopmostOfOverlappingButtonsTakesTheClick) {
    int below = 0, above = 0;
    screen([&] {
        if (GUI::button({100, 100, 200, 100})) ++below;
        if (GUI::button({150, 150, 200, 100})) ++above;
    });
    tap({200, 180});    // where they overlap
    tap({120, 120}, 8); // the lower one alone, with another finger at the same time
    frames(2);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(Buttons, AFingerTapsWhileAnotherRestsOnTheScreen) {
    // The gear toggle is tapped while a finger holds the gas pedal.
    int clicks = 0;
    screen([&] {
        if (GUI::button({700, 100, 100, 200})) ++clicks;
    });
    touch(1, TouchPhase::Began, {50, 600});
    frame();
    tap({750, 200}, 2);
    frames(2);
    EXPECT_EQ(clicks, 1);
    touch(1, TouchPhase::Ended, {50, 600});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, DrawnPressedWhileHeldAndHoveredUnderTheMouse) {
    auto style = std::make_shared<GUIStyle>();
    style->normal.background = std::make_shared<Texture>(1, 1);
    style->active.background = std::make_shared<Texture>(1, 1);
    screen([&] { GUI::button({100, 100, 200, 100}, "go", style); });
    auto state = [&] {
        frame();
        return commands().back().state;
    };

    touch(1, TouchPhase::Began, {150, 150});
    EXPECT_EQ(state(), GUIControlState::Active);
    EXPECT_EQ(commands().back().texture, style->active.background);
    touch(1, TouchPhase::Moved, {400, 150});
    EXPECT_EQ(state(), GUIControlState::Normal) << "slid off";
    touch(1, TouchPhase::Moved, {150, 150});
    EXPECT_EQ(state(), GUIControlState::Active) << "back on";
    touch(1, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(state(), GUIControlState::Normal);

    e.input().mouseMove(touchPixels({150, 150}));
    EXPECT_EQ(state(), GUIControlState::Hover);
    // No hover picture of its own: the normal one shows.
    EXPECT_EQ(commands().back().texture, style->normal.background);
}

TEST_F(Buttons, PressesDoNotCarryIntoTheNextScene) {
    int clicks = 0;
    auto build = [&](Scene& s) {
        s.createObject("screen").addComponent<guitest::DrawingScreen>().draw = [&] {
            if (GUI::button({100, 100, 200, 100})) ++clicks;
        };
    };
    e.registerScene(0, "first", build);
    e.registerScene(1, "second", build);
    ASSERT_TRUE(e.loadSceneNow(0));
    touch(1, TouchPhase::Began, {150, 150});
    frame();
    e.requestLoad(1);
    frame();
    touch(1, TouchPhase::Ended, {150, 150});
    frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, OutsideTheGuiPassNothingIsDrawnOrClicked) {
    struct Updater : Behaviour {
        int clicks = 0;
        void update() override {
            GUI::setMatrix(GUIUtility::scaleMatrix({2, 2}));
            if (GUI::button({100, 100, 200, 100})) ++clicks;
        }
    };
    auto& u = e.createObject("updater").addComponent<Updater>();
    Mat4 seen{0};
    screen([&] { seen = GUI::matrix(); });
    tap({150, 150});
    frames(2);
    EXPECT_EQ(u.clicks, 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(seen, Mat4(1));
}

} // namespace

} // namespace gui_button_test
