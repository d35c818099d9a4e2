#pragma once
// SDL's events turned into the engine's input: the mouse (also the primary pointer), fingers
// in touch pixels (origin bottom left, y up), keys, and the back key (Escape, or Android's
// back button). A real touch also arrives as emulated mouse events; those are dropped so a
// touch counts once. With `mouseIsFinger` the mouse acts only through SDL's touch emulation
// (SDL_HINT_MOUSE_TOUCH_EVENTS), which lets touch be tried with a mouse.
//
// While something covers the screen (a full-screen ad), presses and keys do not reach the
// game: the press and release of a click, or the back key, dismiss the cover instead.

#include <app/window/Window.h>
#include <engine/input/Input.h>

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace app::window {

class EventTranslator {
public:
    struct Cover {
        std::function<bool()> covering;
        std::function<void()> dismiss;
    };
    enum class Result { Handled, Ignored, Quit, Resized };

    explicit EventTranslator(engine::InputState& input) : m_input(input) {}

    void setCover(Cover cover) { m_cover = std::move(cover); }
    void setMouseIsFinger(bool on) { m_mouseIsFinger = on; }
    // Window coordinates (mouse events) and drawable pixels (the screen the game sees).
    void setSizes(PixelSize window, PixelSize drawable);

    Result handle(const SDL_Event& event);

    // The engine key for an SDL key, if the game knows it.
    static std::optional<engine::Key> keyFor(SDL_Keycode key);

private:
    bool covered() const { return m_cover.covering && m_cover.covering(); }
    engine::Vec2 fromWindow(int x, int y) const;
    engine::Vec2 fromNormalised(float x, float y) const;
    Result mouseButton(const SDL_MouseButtonEvent& e, bool down);
    Result finger(const SDL_TouchFingerEvent& e, engine::TouchPhase phase);
    Result key(const SDL_KeyboardEvent& e, bool down);
    void releaseEverything();

    engine::InputState& m_input;
    Cover m_cover;
    bool m_mouseIsFinger = false;
    PixelSize m_window{1280, 720}, m_drawable{1280, 720};

    std::array<bool, 3> m_buttonHeld{};      // reached the game
    std::array<bool, 3> m_buttonSwallowed{}; // pressed on the cover
    std::set<engine::Key> m_keysHeld, m_keysSwallowed;
    std::map<SDL_FingerID, int> m_fingers; // reached the game; SDL's id to ours
    std::set<SDL_FingerID> m_fingersSwallowed;
};

} // namespace app::window
