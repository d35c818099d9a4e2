// The UI toolkit: the click listener that hands the clicked object to its handlers, and the
// slider that shows a fraction.

#include <engine/core/Core.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UISystem.h>
#include <packages/uitoolkit/EventListener.h>
#include <packages/uitoolkit/UISlider.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ui_toolkit_test {

using engine::Object;
using uitoolkit::EventListener;

namespace {

// Steps an engine by hand to test clicks and sliders on one canvas. The constructor makes the
// scene first, then the canvas that the tests hang their button or bar on. Click tests bind
// handlers through EventListener::get, tap the middle of the screen, where the button lies, and
// read what a Recorder or a lambda noted. Slider tests give a UISlider a child rect as its fill
// and compare that rect's width on screen with the bar's.
class UiToolkit : public ::testing::Test {
protected:
    UiToolkit() {
        e.createScene();
        canvas = &e.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::UIRect>().fill();
    }
    void frames(int n) {
        // 1/64 is exact in binary, so the steps add up without rounding: 64 of them make one
        // second.
        for (int i = 0; i < n; ++i)
            e.step(1.0 / 64);
    }
    // A button of 200 by 100 reference pixels at the middle of the screen.
    Object& button(std::string name) {
        Object& o = e.createObject(std::move(name), canvas);
        // Centred, because tapMiddle aims there; a button placed elsewhere could miss the tap.
        o.addComponent<engine::UIRect>().place({0.5f, 0.5f}, {200, 100});
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>();
        return o;
    }
    // A press and release of the pointer at the middle of the screen, as a finger makes it.
    void tapMiddle() {
        const engine::Vec2 middle(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
        // The move comes first so that the press lands on the button. Press and release each get a
        // frame of their own, so the UI steps once with the pointer down and once with it up.
        e.input().mouseMove(middle);
        e.input().mouseButton(0, true);
        frames(1);
        e.input().mouseButton(0, false);
        frames(1);
    }

    engine::Engine e;
    Object* canvas = nullptr;
};

// Records what its handler is given.
struct Recorder : engine::Behaviour {
    std::vector<std::string> heard;
    void onClicked(Object* clicked) { heard.push_back(clicked ? clicked->name() : "null"); }
};

TEST_F(UiToolkit, TheListenerIsAddedOnceAndFoundAfterwards) {
    Object& b = button("b");
    EventListener& first = EventListener::get(b);
    EXPECT_EQ(&EventListener::get(b), &first);
    EXPECT_EQ(b.getComponents<EventListener>().size(), 1u);
}

TEST_F(UiToolkit, AFingersClickReachesEveryHandlerWithTheClickedObjectAfterTheButtons) {
    Object& b = button("playButton");
    auto& one = e.createObject("one").addComponent<Recorder>();
    auto& two = e.createObject("two").addComponent<Recorder>();
    // Only the two lambdas write here; the recorders keep their own lists, so this shows the
    // button's handler running before the listener's.
    std::vector<std::string> order;
    b.getComponent<engine::Button>()->onClick.bind(
        [&order](Object&) { order.push_back("button"); });
    EventListener::get(b).onClick.bind(one, &Recorder::onClicked);
    EventListener::get(b).onClick.bind([&order](Object&) { order.push_back("listener"); });
    EventListener::get(b).onClick.bind(two, &Recorder::onClicked);
    frames(1);

    tapMiddle();
    // Comparing the whole list also catches a click delivered twice.
    EXPECT_EQ(one.heard, std::vector<std::string>{"playButton"});
    EXPECT_EQ(two.heard, std::vector<std::string>{"playButton"});
    EXPECT_EQ(order, (std::vector<std::string>{"button", "listener"}));
}

TEST_F(UiToolkit, AHandlerWhoseComponentHasGoneIsSkipped) {
    Object& b = button("b");
    auto& gone = e.createObject("gone").addComponent<Recorder>();
    auto& stays = e.createObject("stays").addComponent<Recorder>();
    EventListener::get(b).onClick.bind(gone, &Recorder::onClicked);
    EventListener::get(b).onClick.bind(stays, &Recorder::onClicked);
    // Destroyed at once, after binding and before the tap, so the click has to get past the
    // handler bound first to reach the second.
    e.destroyImmediate(gone.gameObject());
    frames(1);
    tapMiddle();
    EXPECT_EQ(stays.heard.size(), 1u);
}

TEST_F(UiToolkit, ALockedOrHiddenButtonTellsNoListener) {
    Object& b = button("b");
    auto& r = e.createObject("r").addComponent<Recorder>();
    EventListener::get(b).onClick.bind(r, &Recorder::onClicked);
    frames(1);
    // Each state is tried alone: first locked but shown, then unlocked but hidden.
    b.getComponent<engine::Button>()->interactable = false;
    tapMiddle();
    b.getComponent<engine::Button>()->interactable = true;
    b.setActive(false);
    tapMiddle();
    EXPECT_TRUE(r.heard.empty());
    // The last tap is heard, which shows that the silence before came from the button's state and
    // not from a tap that missed.
    b.setActive(true);
    tapMiddle();
    EXPECT_EQ(r.heard.size(), 1u);
}

struct Fraction {
    const char* name;
    float value;
    float shown; // part of the bar filled
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails.
[[maybe_unused]] void PrintTo(const Fraction& f, std::ostream* os) {
    *os << f.name;
}

class SliderShows : public UiToolkit, public ::testing::WithParamInterface<Fraction> {};

TEST_P(SliderShows, TheValueClampedAndKeepsItAsSet) {
    const Fraction& f = GetParam();
    Object& bar = e.createObject("slider", canvas);
    bar.addComponent<engine::UIRect>().place({0.5f, 0.5f}, {400, 20});
    Object& fill = e.createObject("fill", &bar);
    auto& fillRect = fill.addComponent<engine::UIRect>();
    fill.addComponent<engine::Image>();
    auto& slider = bar.addComponent<uitoolkit::UISlider>();
    slider.fill = &fillRect;
    frames(1);

    slider.setValue(f.value);
    // NaN is unequal to itself, so EXPECT_EQ would fail even when the slider kept it.
    if (std::isnan(f.value))
        EXPECT_TRUE(std::isnan(slider.value));
    else
        EXPECT_EQ(slider.value, f.value);
    EXPECT_FLOAT_EQ(slider.shownFraction(), f.shown);
    const engine::Rect whole = bar.getComponent<engine::UIRect>()->screenRect(1280, 720);
    const engine::Rect filled = fillRect.screenRect(1280, 720);
    // The fill keeps the bar's left edge and height and changes only in width: at 0.5 it is half
    // as wide as the bar.
    EXPECT_FLOAT_EQ(filled.x, whole.x);
    EXPECT_NEAR(filled.width, whole.width * f.shown, 1e-3);
    EXPECT_FLOAT_EQ(filled.height, whole.height);
}

// Out-of-range values are clamped only for showing: 1.5 fills the whole bar, -0.5 and NaN fill
// none of it.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderShows,
    ::testing::Values(Fraction{"Full", 1, 1}, Fraction{"Nearly", 0.995f, 0.995f},
                      Fraction{"Half", 0.5f, 0.5f}, Fraction{"Empty", 0, 0},
                      Fraction{"BelowEmpty", -0.5f, 0}, Fraction{"AboveFull", 1.5f, 1},
                      Fraction{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiToolkit, ASliderValueWrittenAsAFieldShowsByTheNextFrame) {
    Object& bar = e.createObject("slider", canvas);
    bar.addComponent<engine::UIRect>().place({0.5f, 0.5f}, {400, 20});
    Object& fill = e.createObject("fill", &bar);
    auto& fillRect = fill.addComponent<engine::UIRect>();
    auto& slider = bar.addComponent<uitoolkit::UISlider>();
    slider.fill = &fillRect;
    // Writing through the found field goes round setValue, so the frame step has to bring the fill
    // up to date.
    engine::FoundField f = engine::findField(slider, "value");
    ASSERT_TRUE(f.found);
    f.field.as<float>() = 0.25f;
    frames(1);
    EXPECT_NEAR(fillRect.screenRect(1280, 720).width,
                bar.getComponent<engine::UIRect>()->screenRect(1280, 720).width / 4, 1e-3);
}

} // namespace

} // namespace ui_toolkit_test
