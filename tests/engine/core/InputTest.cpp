// Input as components read it: fed by a front end between frames, latched once per frame.

#include "CoreFixture.h"

namespace input_test {

using namespace engine;
using coretest::CoreTest;

namespace {

// What one component saw in each frame's update.
struct Seen {
    // held is the state of the key, while down and up are its two edges, which the tests expect
    // for one frame per change.
    bool held, down, up;
    bool mouseHeld, mouseDown, mouseUp;
    bool pointerDown, pointerUp, pointerHeld;
    Vec2 pointer;
    std::vector<Touch> touches;
};

class InputReader : public Behaviour {
public:
    // Takes one record per update, so frames[i] belongs to the i-th frame run since the list was
    // last cleared. The initialisers go by position: their order must follow the fields of Seen,
    // and since nine of them are bool, two swapped ones would still compile.
    void update() override {
        frames.push_back({Input::getKey(Key::Space), Input::getKeyDown(Key::Space),
                          Input::getKeyUp(Key::Space), Input::getMouseButton(0),
                          Input::getMouseButtonDown(0), Input::getMouseButtonUp(0),
                          Input::pointerDown(), Input::pointerUp(), Input::pointerHeld(),
                          Input::pointerPosition(), Input::touches()});
    }
    std::vector<Seen> frames;
};

class InputTest : public CoreTest {
protected:
    // Runs one frame and throws its record away, so index 0 in every test is the first frame after
    // set-up.
    void SetUp() override {
        e.createScene();
        reader = &e.createObject("reader").addComponent<InputReader>();
        frames(1);
        reader->frames.clear();
    }
    // at() throws when a test asks for a frame it did not run. The reference points into the
    // vector, so it must not be kept across a further frame, whose push_back may move the records.
    const Seen& frame(size_t i) const { return reader->frames.at(i); }
    // The writing side of input. Tests put events in here, and the reader gets them back through
    // the static Input calls.
    InputState& feed() { return e.input(); }
    InputReader* reader = nullptr;
};

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSeenInSuccessiveFrames) {
    // Both changes of the key and of the button arrive before any frame runs. The press shows in
    // frame 0 and the release is held back to frame 1; if one frame took both, a quick tap would
    // never read as held.
    feed().key(Key::Space, true);
    feed().key(Key::Space, false);
    feed().mouseButton(0, true);
    feed().mouseButton(0, false);
    frames(3);
    EXPECT_TRUE(frame(0).down && frame(0).held && !frame(0).up);
    EXPECT_TRUE(!frame(1).down && !frame(1).held && frame(1).up);
    EXPECT_TRUE(!frame(2).down && !frame(2).held && !frame(2).up);
    EXPECT_TRUE(frame(0).mouseDown && frame(0).mouseHeld && frame(0).pointerDown);
    EXPECT_TRUE(frame(1).mouseUp && !frame(1).mouseHeld && frame(1).pointerUp);
    EXPECT_FALSE(frame(2).mouseUp || frame(2).pointerHeld);
}

TEST_F(InputTest, HeldKeyStaysHeldWithoutRepeatingItsPress) {
    // Frames 0 to 2 follow the first press, frame 3 the repeated one and frame 4 the release.
    // Frame 3 must read as held but not as down.
    feed().key(Key::Space, true);
    frames(3);
    feed().key(Key::Space, true); // a repeat from the window changes nothing
    frames(1);
    feed().key(Key::Space, false);
    frames(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(frame(static_cast<size_t>(i)).held) << i;
    EXPECT_TRUE(frame(0).down);
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(frame(static_cast<size_t>(i)).down) << i;
    EXPECT_TRUE(frame(4).up && !frame(4).held);
}

TEST_F(InputTest, TouchesBeginStayStationaryMoveAndEndForOneFrame) {
    // Frames 0 to 2 follow the Began, 3 and 4 the Moved, 5 and 6 the Ended. A touch without a new
    // event reads as Stationary, and an ended one is still listed for one frame so that components
    // can see it end.
    feed().touch(3, TouchPhase::Began, {100, 50});
    frames(3);
    feed().touch(3, TouchPhase::Moved, {110, 45});
    frames(2);
    feed().touch(3, TouchPhase::Ended, {110, 45});
    frames(2);

    const TouchPhase want[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                               TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        // The size is asserted, not just expected, because the lines below index touches[0] and
        // must not run on an empty list.
        ASSERT_EQ(frame(i).touches.size(), 1u);
        EXPECT_EQ(frame(i).touches[0].fingerId, 3);
        EXPECT_EQ(frame(i).touches[0].phase, want[i]);
    }
    EXPECT_TRUE(frame(6).touches.empty());
    EXPECT_EQ(frame(3).touches[0].position, Vec2(110, 45));
    // The delta is the new place less the one seen a frame earlier: 110 - 100 = 10 and 45 - 50 =
    // -5.
    EXPECT_EQ(frame(3).touches[0].deltaPosition, Vec2(10, -5));
    EXPECT_EQ(frame(4).touches[0].deltaPosition, Vec2(0));
    // The first touch is the pointer when no mouse button is in use.
    EXPECT_TRUE(frame(0).pointerDown && frame(0).pointerHeld);
    EXPECT_EQ(frame(1).pointer, Vec2(100, 50));
    EXPECT_TRUE(frame(5).pointerUp);
}

TEST_F(InputTest, TapBetweenTwoFramesBeginsAndEndsInSuccessiveFrames) {
    // Finger 0 begins and ends before a frame runs, so its Ended waits for frame 1. Finger 1 only
    // begins, which makes it Stationary in frame 1 and leaves it alone at index 0 in frame 2.
    feed().touch(0, TouchPhase::Began, {5, 5});
    feed().touch(0, TouchPhase::Ended, {5, 5});
    feed().touch(1, TouchPhase::Began, {9, 9});
    frames(3);
    ASSERT_EQ(frame(0).touches.size(), 2u);
    EXPECT_EQ(frame(0).touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame(0).touches[1].phase, TouchPhase::Began);
    ASSERT_EQ(frame(1).touches.size(), 2u);
    EXPECT_EQ(frame(1).touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frame(1).touches[1].phase, TouchPhase::Stationary);
    ASSERT_EQ(frame(2).touches.size(), 1u);
    EXPECT_EQ(frame(2).touches[0].fingerId, 1);
}

TEST_F(InputTest, MovesBetweenTwoFramesArriveAsOneMove) {
    // A window reports motion faster than the frame rate; the game sees the latest place the
    // next frame, not a growing backlog.
    feed().touch(0, TouchPhase::Began, {0, 0});
    frames(1);
    // Five moves are folded into one. Frame 1 sees the touch at 5 with a delta of 5 - 0 = 5,
    // measured from the place the last frame saw and not from the last step of 1.
    for (int i = 1; i <= 5; ++i)
        feed().touch(0, TouchPhase::Moved, {float(i), 0});
    frames(1);
    for (int i = 6; i <= 8; ++i)
        feed().touch(0, TouchPhase::Moved, {float(i), 0});
    // The end is not folded into the moves before it: frame 2 shows the Moved at 8, frame 3 the
    // Ended, and frame 4 has no touch left.
    feed().touch(0, TouchPhase::Ended, {8, 0});
    frames(3);
    ASSERT_EQ(frame(1).touches.size(), 1u);
    EXPECT_EQ(frame(1).touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame(1).touches[0].position, Vec2(5, 0));
    EXPECT_EQ(frame(1).touches[0].deltaPosition, Vec2(5, 0));
    ASSERT_EQ(frame(2).touches.size(), 1u);
    EXPECT_EQ(frame(2).touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame(2).touches[0].position, Vec2(8, 0));
    ASSERT_EQ(frame(3).touches.size(), 1u);
    EXPECT_EQ(frame(3).touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame(4).touches.empty());
}

TEST_F(InputTest, MouseIsThePointerWhileAButtonIsInUse) {
    // The touch goes down first and is never ended, so both it and the mouse could be the pointer
    // in all three frames.
    feed().touch(0, TouchPhase::Began, {1, 1});
    feed().mouseMove({200, 100});
    feed().mouseButton(0, true);
    frames(1);
    EXPECT_EQ(frame(0).pointer, Vec2(200, 100));
    // The frame that sees the release still counts the mouse as in use, so frame 1 reports the
    // place where the button was let go. Only frame 2 falls back to the touch.
    feed().mouseButton(0, false);
    frames(2);
    EXPECT_EQ(frame(1).pointer, Vec2(200, 100));
    EXPECT_EQ(frame(2).pointer, Vec2(1, 1)); // the touch is still down
}

TEST_F(InputTest, EachButtonChangeIsSeenWhereThePointerWasWhenItHappened) {
    // A quick click and the pointer's move away all arrive between two frames.
    feed().mouseMove({200, 100});
    // A button change closes off the moves before it. Frame 0 gets the press at (200, 100), frame
    // 1 the release at (210, 104) and frame 2 the last move; with all moves folded together the
    // click would land at (640, 470).
    feed().mouseButton(0, true);
    feed().mouseMove({210, 104});
    feed().mouseButton(0, false);
    feed().mouseMove({640, 470});
    frames(3);
    EXPECT_TRUE(frame(0).mouseDown);
    EXPECT_EQ(frame(0).pointer, Vec2(200, 100));
    EXPECT_TRUE(frame(1).mouseUp);
    EXPECT_EQ(frame(1).pointer, Vec2(210, 104));
    EXPECT_EQ(frame(2).pointer, Vec2(640, 470));

    // Held across frames, then let go and moved on before the next frame.
    feed().mouseButton(0, true);
    // Frames 3 and 4 hold the button at (640, 470) and frame 5 sees the drag. The release in frame
    // 6 stays at (300, 300) although (5, 5) has already been fed, and that move arrives in frame
    // 7.
    frames(2);
    feed().mouseMove({300, 300});
    frames(1);
    feed().mouseButton(0, false);
    feed().mouseMove({5, 5});
    frames(2);
    EXPECT_EQ(frame(4).pointer, Vec2(640, 470));
    EXPECT_EQ(frame(5).pointer, Vec2(300, 300)) << "a drag follows the pointer";
    EXPECT_TRUE(frame(6).mouseUp);
    EXPECT_EQ(frame(6).pointer, Vec2(300, 300));
    EXPECT_EQ(frame(7).pointer, Vec2(5, 5));
}

TEST(KeyNames, AsScenarioScriptsWriteThem) {
    const std::pair<const char*, Key> names[] = {
        {"escape", Key::Escape}, {"Escape", Key::Escape}, {"SPACE", Key::Space},
        {"up", Key::Up},         {"a", Key::A},           {"Z", Key::Z},
        {"7", Key::Digit7},      {"0", Key::Digit0},      {"return", Key::Return}};
    for (auto [name, key] : names) {
        EXPECT_EQ(keyFromName(name), key) << name;
        // The name given back need not be spelled as in the table, where "escape" and "Escape"
        // share a key; it only has to lead to the same key again.
        EXPECT_EQ(keyFromName(keyName(key)), key) << name;
    }
    // A name must match as a whole: "esc " is not trimmed or completed, and "10" is not read as
    // one of its digits. Unknown text gives nullopt, not some default key.
    for (const char* bad : {"", "esc ", "f1", "10", "space bar"})
        EXPECT_EQ(keyFromName(bad), std::nullopt) << bad;
}

} // namespace

} // namespace input_test
