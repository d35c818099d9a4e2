// The retained interface as a level's HUD meets it: layout scaled to the screen, clicks on the
// topmost interactable button, handlers bound with commands, ids and the clicked object.

#include <engine/core/Core.h>
#include <engine/ui/UISystem.h>

#include <gtest/gtest.h>

#include <span>

namespace retained_ui_test {

namespace {

using namespace engine;

class Receiver : public Behaviour {
public:
    std::vector<std::string> heard;
    void command(std::string c) { heard.push_back(c); }
    void id(int i) { heard.push_back(std::to_string(i)); }
    void clicked(Object* o) { heard.push_back("clicked " + o->name()); }
};

class Listener : public Component {
public:
    int clicks = 0;
    void onPointerClick() override { ++clicks; }
};

class RetainedUiTest : public ::testing::Test {
protected:
    Engine e;
    Scene& scene = e.createScene("ui");
    Object& canvas = scene.createObject("Canvas");
    Receiver* receiver = nullptr;

    void SetUp() override {
        e.input().setScreenSize(1280, 720);
        canvas.addComponent<Canvas>();
        canvas.addComponent<UIRect>().fill();
        receiver = &scene.createObject("receiver").addComponent<Receiver>();
    }

    Object& box(const char* name, Vec2 anchor, Vec2 size, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent ? parent : &canvas);
        o.addComponent<UIRect>().place(anchor, size);
        o.addComponent<Image>();
        return o;
    }
    Button& button(const char* name, Vec2 anchor, Vec2 size, std::string command) {
        Object& o = box(name, anchor, size);
        auto& b = o.addComponent<Button>();
        b.onClick.bind(*receiver, &Receiver::command, std::move(command));
        return b;
    }
    // A press in one frame and a release in the next, at GUI pixel `gui`.
    void pressAndRelease(Vec2 gui) {
        Vec2 touchPixels(gui.x, 720 - gui.y);
        e.input().mouseMove(touchPixels);
        e.input().mouseButton(0, true);
        e.input().mouseButton(0, false);
        e.step(1.0 / 60);
        e.step(1.0 / 60);
    }
};

// Where a rectangle lands on screens of the given sizes.
struct ScreenCase {
    int w, h;
    Rect expected;
};

void expectScreenRects(const UIRect& r, std::span<const ScreenCase> cases) {
    for (const ScreenCase& c : cases) {
        Rect got = r.screenRect(c.w, c.h);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.width, c.expected.width, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.height, c.expected.height, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(RetainedUiTest, RectanglesScaleFromTheReferenceResolutionToTheScreen) {
    // A 200 by 100 box 10 reference pixels in from the top right corner.
    auto& r = box("b", {0.5f, 0.5f}, {200, 100})
                  .getComponent<UIRect>()
                  ->place({1, 0}, {200, 100}, {-110, 60});
    const ScreenCase cases[] = {
        {1280, 720, {1070, 10, 200, 100}},
        // Twice the size: everything doubles.
        {2560, 1440, {2140, 20, 400, 200}},
        // Wider only: the scale blends the two ratios (2 and 1) half way, to the square root
        // of 2; the box still keeps to the corner.
        {2560,
         720,
         {2560 - 210 * 1.41421356f, 10 * 1.41421356f, 200 * 1.41421356f, 100 * 1.41421356f}},
    };
    expectScreenRects(r, cases);
}

// A canvas with a minimum size shrinks its layout to keep all of it on screens narrower or
// wider than the reference, and leaves screens that show it whole as they were.
TEST_F(RetainedUiTest, AMinimumSizeKeepsTheWholeLayoutOnScreen) {
    canvas.getComponent<Canvas>()->minimumSize = {1280, 720};
    auto& r = box("b", {0.5f, 0.5f}, {200, 100})
                  .getComponent<UIRect>()
                  ->place({1, 0}, {200, 100}, {-110, 60});
    const float narrow = 405.0f / 1280.0f;
    const ScreenCase cases[] = {
        {1280, 720, {1070, 10, 200, 100}},
        {2560, 1440, {2140, 20, 400, 200}},
        // Narrow: the width's ratio wins, so 1280 reference pixels fit across.
        {405, 720, {405 - 210 * narrow, 10 * narrow, 200 * narrow, 100 * narrow}},
        // Wide: the height's, so 720 fit down.
        {2560, 720, {2350, 10, 200, 100}},
    };
    expectScreenRects(r, cases);
}

TEST_F(RetainedUiTest, APressAndReleaseOnAButtonCallsItsHandlersAndListeners) {
    auto& pause = button("btn_pause", {0.5f, 0.5f}, {200, 100}, "pause");
    pause.onClick.bind(*receiver, &Receiver::id, 101);
    pause.onClick.bind(*receiver, &Receiver::clicked);
    auto& listener = pause.gameObject().addComponent<Listener>();
    e.step(1.0 / 60);

    pressAndRelease({640, 360});
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"pause", "101", "clicked btn_pause"}));
    EXPECT_EQ(listener.clicks, 1);

    // Beside the button nothing happens.
    receiver->heard.clear();
    pressAndRelease({100, 100});
    EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(RetainedUiTest, OnlyTheTopmostInteractableButtonClicks) {
    button("under", {0.5f, 0.5f}, {200, 100}, "under");
    auto& over = button("over", {0.5f, 0.5f}, {200, 100}, "over");
    e.step(1.0 / 60);
    pressAndRelease({640, 360});
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"over"}));

    // A button that is not interactable, inactive or disabled takes no click, and one that is
    // inactive lets the pointer through to what lies beneath.
    receiver->heard.clear();
    over.interactable = false;
    pressAndRelease({640, 360});
    EXPECT_TRUE(receiver->heard.empty());
    over.gameObject().setActive(false);
    pressAndRelease({640, 360});
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"under"}));

    // A panel drawn in front catches the pointer.
    receiver->heard.clear();
    box("panel", {0.5f, 0.5f}, {600, 400});
    pressAndRelease({640, 360});
    EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(RetainedUiTest, PressAndReleaseMustBothLandOnTheButton) {
    button("btn_a", {0.25f, 0.5f}, {200, 100}, "a");
    button("btn_b", {0.75f, 0.5f}, {200, 100}, "b");
    e.step(1.0 / 60);
    e.input().mouseMove({320, 360});
    e.input().mouseButton(0, true);
    e.step(1.0 / 60);
    e.input().mouseMove({960, 360});
    e.input().mouseButton(0, false);
    e.step(1.0 / 60);
    EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(RetainedUiTest, ATouchClicksLikeTheMouse) {
    button("btn_go", {0.5f, 0.5f}, {200, 100}, "go");
    e.step(1.0 / 60);
    e.input().touch(3, TouchPhase::Began, {640, 360});
    e.input().touch(3, TouchPhase::Ended, {640, 360});
    e.step(1.0 / 60);
    e.step(1.0 / 60);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"go"}));
}

TEST_F(RetainedUiTest, HandlersOfARemovedComponentAreSkipped) {
    auto& b = button("btn_x", {0.5f, 0.5f}, {200, 100}, "x");
    e.destroyImmediate(receiver->gameObject());
    EXPECT_TRUE(b.click()); // still a click, with no one left to hear it
}

TEST_F(RetainedUiTest, ASliderKeepsItsValueInRangeAndFollowsADrag) {
    Object& o = box("slider", {0.5f, 0.5f}, {400, 40});
    auto& slider = o.addComponent<Slider>();
    float reported = -1;
    slider.onValueChanged = [&](float v) { reported = v; };
    slider.setValue(1.5f);
    EXPECT_EQ(slider.value, 1.0f);
    EXPECT_EQ(reported, 1.0f);

    e.step(1.0 / 60);
    e.input().mouseMove({640 - 100, 360});
    e.input().mouseButton(0, true);
    e.step(1.0 / 60);
    EXPECT_NEAR(slider.value, 0.25f, 1e-4f);
}

} // namespace

namespace {

TEST_F(RetainedUiTest, EachFingerPressesOnItsOwn) {
    button("btn_pause", {0.75f, 0.5f}, {200, 100}, "pause");
    Object& pedal = box("pedal", {0.25f, 0.5f}, {200, 100});
    auto& held = pedal.addComponent<Button>();
    e.step(1.0 / 60);

    // One finger rests on the pedal while another taps the pause button.
    e.input().touch(1, TouchPhase::Began, {320, 360});
    e.step(1.0 / 60);
    EXPECT_TRUE(held.pressed());
    e.input().touch(2, TouchPhase::Began, {960, 360});
    e.input().touch(2, TouchPhase::Ended, {960, 360});
    e.step(1.0 / 60);
    e.step(1.0 / 60);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(held.pressed());

    // A cancelled touch lets go without clicking.
    e.input().touch(1, TouchPhase::Canceled, {320, 360});
    e.step(1.0 / 60);
    EXPECT_FALSE(held.pressed());
}

} // namespace

namespace {

// A button's image shows its state: a picture of the state's own as painted, else its own
// picture and colour tinted with the state's colour.
TEST_F(RetainedUiTest, AButtonLooksHeldAndLockedWithItsOwnPictures) {
    auto own = std::make_shared<Texture>(4, 4);
    auto lock = std::make_shared<Texture>(4, 4);
    auto down = std::make_shared<Texture>(4, 4);
    auto& plain = button("btn_plain", {0.25f, 0.5f}, {200, 100}, "plain");
    auto& pictured = button("btn_pictured", {0.75f, 0.5f}, {200, 100}, "pictured");
    pictured.disabledTexture = lock;
    pictured.pressedTexture = down;
    e.step(1.0 / 60);

    const Vec4 yellow{1, 0.8f, 0.2f, 1};
    struct Case {
        const char* what;
        bool interactable, held;
        Texture *plainShows, *picturedShows;
        Vec4 plainColour, picturedColour;
    };
    const Case cases[] = {
        {"at rest", true, false, own.get(), own.get(), yellow * plain.normalColor,
         yellow * pictured.normalColor},
        {"held", true, true, own.get(), down.get(), yellow * plain.pressedColor, Vec4(1)},
        {"locked", false, false, own.get(), lock.get(), yellow * plain.disabledColor, Vec4(1)},
    };
    for (const Case& c : cases) {
        for (Button* b : {&plain, &pictured})
            b->interactable = c.interactable;
        // Held by a finger on each, as a player holds them.
        e.input().touch(1, c.held ? TouchPhase::Began : TouchPhase::Ended, {320, 360});
        e.input().touch(2, c.held ? TouchPhase::Began : TouchPhase::Ended, {960, 360});
        e.step(1.0 / 60);
        EXPECT_EQ(plain.look(own, yellow).texture.get(), c.plainShows) << c.what;
        EXPECT_TRUE(plain.look(own, yellow).colour == c.plainColour) << c.what;
        EXPECT_EQ(pictured.look(own, yellow).texture.get(), c.picturedShows) << c.what;
        EXPECT_TRUE(pictured.look(own, yellow).colour == c.picturedColour) << c.what;
        e.input().touch(1, TouchPhase::Ended, {320, 360});
        e.input().touch(2, TouchPhase::Ended, {960, 360});
        e.step(1.0 / 60);
    }
}

} // namespace

} // namespace retained_ui_test
