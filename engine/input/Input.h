#pragma once
// Touches, the mouse, keys and the screen, latched once per frame.
//
// Front ends (the window, the headless runner) feed events at any time through InputState's
// feeding calls; the engine latches them at the input step of each frame, so every component
// sees the same input for the whole frame. No event is lost: a press and a release that arrive
// between two frames are seen in two successive frames, each where the pointer was when it
// happened (a button change takes the place of the latest mouseMove before it), so a click
// stays on its button however the pointer moves on before the game sees it.

#include <engine/math/Math.h>

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// Positions are touch pixels: origin at the bottom left of the screen, y upwards.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// clang-format off
enum class Key {
    Escape, Space, Return, Tab, Backspace, Up, Down, Left, Right, Shift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};
// clang-format on
// "escape", "space", "up", "a", "7", ... (as scenario scripts write them).
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

class InputState {
public:
    // Feeding (front ends).
    void touch(int fingerId, TouchPhase phase, Vec2 position);
    void mouseMove(Vec2 position);
    void mouseButton(int button, bool down);
    void key(Key key, bool down);
    void setScreenSize(int width, int height);
    void setAcceleration(Vec3 a) { m_acceleration = a; }

    // The engine's input step.
    void latch();

    // Reading (components, through Input).
    const std::vector<Touch>& touches() const { return m_touches; }
    Vec2 mousePosition() const { return m_mousePosition; }
    bool mouseHeld(int b) const { return valid(b) && m_buttons[b].held; }
    bool mousePressed(int b) const { return valid(b) && m_buttons[b].pressed; }
    bool mouseReleased(int b) const { return valid(b) && m_buttons[b].released; }
    bool keyHeld(Key k) const { return m_keys[idx(k)].held; }
    bool keyPressed(Key k) const { return m_keys[idx(k)].pressed; }
    bool keyReleased(Key k) const { return m_keys[idx(k)].released; }
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }
    Vec3 acceleration() const { return m_acceleration; }

private:
    struct Switch {
        bool held = false, pressed = false, released = false;
        void apply(bool down);
    };
    // A key's changes wait here and are taken one a frame; the mouse buttons' wait in
    // m_mouseChanges with the pointer position.
    struct KeySwitch : Switch {
        std::deque<bool> pending;
        void latch();
    };
    // A mouse button's change and where the pointer was at that moment.
    struct MouseChange {
        int button;
        bool down;
        Vec2 position;
    };
    struct FingerEvent {
        TouchPhase phase;
        Vec2 position;
    };
    struct Finger {
        std::deque<FingerEvent> pending;
        std::optional<Touch> current;
    };
    static bool valid(int b) { return b >= 0 && b < 3; }
    static size_t idx(Key k) { return static_cast<size_t>(k); }

    std::map<int, Finger> m_fingers;
    std::vector<Touch> m_touches;
    Vec2 m_mousePosition{0}, m_pendingMouse{0};
    // The buttons' changes in the order they came, one a frame, so each frame's pointer
    // position is the one its change happened at.
    std::deque<MouseChange> m_mouseChanges;
    std::array<Switch, 3> m_buttons;
    std::array<KeySwitch, static_cast<size_t>(Key::Count)> m_keys;
    int m_width = 1280, m_height = 720;
    Vec3 m_acceleration{0, -1, 0};
};

// The game's calls on the running engine's input.
struct Input {
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& getTouch(int i) { return touches().at(static_cast<size_t>(i)); }
    static Vec2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    static Vec3 acceleration();
    // The primary pointer: mouse button 0, or else the first touch.
    static bool pointerDown();
    static bool pointerUp();
    static bool pointerHeld();
    static Vec2 pointerPosition();
};

struct Screen {
    static int width();
    static int height();
};

} // namespace engine
