// The window's events as the game receives them: positions in touch pixels (origin bottom
// left), a touch counted once, the keys the game reads, and a full-screen ad that takes the
// click or back key that closes it.

#include <app/window/EventTranslator.h>

#include <gtest/gtest.h>

namespace event_translator_test {

namespace {

using app::window::EventTranslator;
using engine::InputState;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// `which` names the mouse the event comes from. The default 0 stands for a real mouse, and
// SDL_TOUCH_MOUSEID marks an event that SDL derived from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards. The
// default device and id are the same for each call, so a down and an up made separately belong to
// one finger.
SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID device = 1, SDL_FingerID id = 77) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the keycode is filled in, so these tests cover the translation by keycode and not by
// scancode.
SDL_Event key(bool down, SDL_Keycode code) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// `events` is built from `input`, so `input` must be declared first. The cover's functions capture
// `this`, so a Fixture has to stay where it was made and must not be copied.
struct Fixture {
    InputState input;
    EventTranslator events{input};
    // Counts the calls that ask for the cover to be closed. Such a call does not clear `covering`;
    // a test does that itself when its ad is meant to go away.
    int dismissed = 0;
    bool covering = false;

    explicit Fixture(app::window::PixelSize window = {1280, 720},
                     app::window::PixelSize drawable = {1280, 720}) {
        events.setSizes(window, drawable);
        // The first function is asked whether something covers the game, the second is called to
        // close it.
        events.setCover({[this] { return covering; }, [this] { ++dismissed; }});
    }
    void send(const SDL_Event& e) { events.handle(e); }
    // Tests send their events, call this, and only then read `input`: pressed and released states
    // and touch phases belong to one frame.
    void frame() { input.latch(); }
};

// The y axis is turned over and window units are scaled to the drawable. The mouse at (100, 50)
// gives 720 - 50 = 670; at high density it is doubled to (200, 100) first, giving 720 - 100 = 620.
// The finger at 0.25 gives 0.25 * 1280 = 320 and 0.75 * 720 = 540, and a finger at y = 1 is on the
// bottom edge, at 0.
TEST(EventTranslatorTest, PointerPositionsAreTouchPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        app::window::PixelSize window, drawable;
        SDL_Event event;
        Vec2 expected;
    } cases[] = {
        {"mouse", {1280, 720}, {1280, 720}, mouseButton(true, 100, 50), {100, 670}},
        // A high-density screen reports the mouse in window units, half the pixels.
        {"mouse, high density", {640, 360}, {1280, 720}, mouseButton(true, 100, 50), {200, 620}},
        {"finger", {1280, 720}, {1280, 720}, finger(SDL_FINGERDOWN, 0.25f, 0.25f), {320, 540}},
        {"finger, resized", {800, 600}, {800, 600}, finger(SDL_FINGERDOWN, 0.5f, 1), {400, 0}},
    };
    for (const auto& c : cases) {
        Fixture f(c.window, c.drawable);
        f.send(c.event);
        f.frame();
        EXPECT_EQ(f.input.screenWidth(), c.drawable.width) << c.what;
        EXPECT_EQ(f.input.screenHeight(), c.drawable.height) << c.what;
        if (c.event.type == SDL_FINGERDOWN) {
            // An ASSERT because the lines after it index the first touch, which must exist.
            ASSERT_EQ(f.input.touches().size(), 1u) << c.what;
            EXPECT_EQ(f.input.touches()[0].phase, TouchPhase::Began) << c.what;
            EXPECT_EQ(f.input.touches()[0].position, c.expected) << c.what;
        } else {
            EXPECT_TRUE(f.input.mousePressed(0)) << c.what;
            EXPECT_EQ(f.input.mousePosition(), c.expected) << c.what;
        }
    }
}

TEST(EventTranslatorTest, ATouchCountsOnceAndTheMouseCanPlayAFinger) {
    // A real touch comes with mouse events SDL makes up for it; only the finger counts.
    Fixture touch;
    touch.send(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    touch.send(mouseButton(true, 640, 360, SDL_TOUCH_MOUSEID));
    touch.frame();
    EXPECT_EQ(touch.input.touches().size(), 1u);
    EXPECT_FALSE(touch.input.mouseHeld(0));

    // Mouse events dressed up as touches are dropped, unless the mouse is meant as a finger.
    Fixture mouse;
    mouse.send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    mouse.send(mouseButton(true, 640, 360));
    mouse.frame();
    EXPECT_TRUE(mouse.input.touches().empty());
    EXPECT_TRUE(mouse.input.mouseHeld(0));

    Fixture asFinger;
    // The setting swaps which of the two events counts: the touch made from the mouse is kept and
    // the mouse's own event is dropped, so one press is still one input.
    asFinger.events.setMouseIsFinger(true);
    asFinger.send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    asFinger.send(mouseButton(true, 640, 360));
    asFinger.frame();
    EXPECT_EQ(asFinger.input.touches().size(), 1u);
    EXPECT_FALSE(asFinger.input.mouseHeld(0));
}

// SDL's finger ids can be any number, while the game gets 0, 1 and so on. An id becomes free again
// once its finger has been lifted.
TEST(EventTranslatorTest, FingersGetSmallIdsThatAreUsedAgain) {
    Fixture f;
    f.send(finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1, 9001));
    f.send(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 1, 9002));
    f.frame();
    ASSERT_EQ(f.input.touches().size(), 2u);
    EXPECT_EQ(f.input.touches()[0].fingerId, 0);
    EXPECT_EQ(f.input.touches()[1].fingerId, 1);
    f.send(finger(SDL_FINGERUP, 0.1f, 0.1f, 1, 9001));
    // Two frames pass between the lift and the next press, so the ended touch and the new one do
    // not meet in the same frame.
    f.frame();
    f.frame();
    f.send(finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, 9003));
    f.frame();
    // Finger 9002 is still down and holds id 1, so the new touch is found by its Began phase and
    // not by its place in the list. If no touch began, this stays false and the test fails.
    bool reused = false;
    for (const auto& t : f.input.touches())
        if (t.phase == TouchPhase::Began) reused = t.fingerId == 0;
    EXPECT_TRUE(reused);
}

TEST(EventTranslatorTest, KeysTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    } cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, // the back key, desktop or phone
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
        {SDLK_w, Key::W},           {SDLK_a, Key::A},
        {SDLK_s, Key::S},           {SDLK_d, Key::D},
        {SDLK_SPACE, Key::Space},   {SDLK_3, Key::Digit3},
        {SDLK_RSHIFT, Key::Shift},
    };
    for (const auto& c : cases) {
        // A new Fixture for each case keeps the two keys that map to Escape from affecting each
        // other.
        Fixture f;
        f.send(key(true, c.sdl));
        f.frame();
        EXPECT_TRUE(f.input.keyPressed(c.key)) << SDL_GetKeyName(c.sdl);
        // The release is sent in a later frame than the press, so each is seen in a frame of its
        // own.
        f.send(key(false, c.sdl));
        f.frame();
        EXPECT_TRUE(f.input.keyReleased(c.key)) << SDL_GetKeyName(c.sdl);
    }
}

// No key-up event is sent for the arrow. A key let go while another window has the focus may never
// be reported, and without this rule it would stay held.
TEST(EventTranslatorTest, LosingTheFocusLetsGoOfHeldKeys) {
    Fixture f;
    f.send(key(true, SDLK_UP));
    f.frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    f.send(focus);
    f.frame();
    EXPECT_FALSE(f.input.keyHeld(Key::Up));
}

TEST(EventTranslatorTest, ACoverTakesTheClickOrBackKeyThatClosesIt) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    } cases[] = {
        {"click", {mouseButton(true, 640, 360), mouseButton(false, 640, 360)}},
        {"tap", {finger(SDL_FINGERDOWN, 0.5f, 0.5f), finger(SDL_FINGERUP, 0.5f, 0.5f)}},
        {"back key", {key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)}},
        {"phone back key", {key(true, SDLK_AC_BACK), key(false, SDLK_AC_BACK)}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.covering = true;
        // With the back key the ad is gone before the key's release arrives. That release then
        // comes with no cover up and still must not reach the game.
        for (const SDL_Event& e : c.events) {
            f.send(e);
            // The ad closes with the release of a click, or at once with the back key.
            if (f.dismissed) f.covering = false;
        }
        f.frame();
        f.frame();
        // Exactly one: the press and the release of the same click or key must not both close the
        // ad.
        EXPECT_EQ(f.dismissed, 1) << c.what;
        EXPECT_FALSE(f.input.mousePressed(0) || f.input.mouseReleased(0)) << c.what;
        EXPECT_TRUE(f.input.touches().empty()) << c.what;
        EXPECT_FALSE(f.input.keyReleased(Key::Escape)) << c.what;
    }
}

// The game saw this press before the cover came up, so it must see the release too, or the button
// would stay held. The release is moved off the screen so that it does not land on whatever was
// pressed.
TEST(EventTranslatorTest, APressFromBeforeTheCoverEndsOffTheScreen) {
    Fixture f;
    f.send(mouseButton(true, 640, 360));
    f.frame();
    f.covering = true;
    f.send(mouseButton(false, 640, 360));
    f.frame();
    EXPECT_TRUE(f.input.mouseReleased(0));
    const Vec2 at = f.input.mousePosition();
    // Positions on the screen start at 0 in the bottom left corner, so two negative coordinates
    // lie outside it at any window size.
    EXPECT_TRUE(at.x < 0 && at.y < 0) << at.x << ", " << at.y;
    // The press was not made on the cover, so its release does not close it.
    EXPECT_EQ(f.dismissed, 0);
}

} // namespace

} // namespace event_translator_test
