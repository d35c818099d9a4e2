/*
 * Sorts SDL events into engine input, using a rule of ownership: whoever received a press, the
 * game or the cover, also gets its release. handle() dispatches to mouseButton(), finger() and
 * key(), each of which records the press in a held or a swallowed set and looks there again when
 * the release comes. The cover can appear or vanish between the two, so covered() is asked afresh
 * at each event. setSizes() supplies the scales that turn positions into drawable pixels.
 */
#include <app/window/EventTranslator.h>

namespace app::window {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Far off the screen: a press that began before the cover appeared ends there, so it clicks
// nothing.
const Vec2 kNowhere(-100000, -100000);

// SDL numbers the middle button before the right one, so the engine's order needs a mapping. The
// result indexes three-element arrays; callers must drop -1, the answer for side buttons, first.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

void EventTranslator::setSizes(PixelSize window, PixelSize drawable) {
    m_window = window;
    m_drawable = drawable;
    m_input.setScreenSize(drawable.width, drawable.height);
}

// Scales to drawable pixels and flips y. With a 1280x720 window on a 2560x1440 drawable, (100, 50)
// becomes (200, 1340). A window side of zero falls back to a scale of 1 instead of dividing by it.
Vec2 EventTranslator::fromWindow(int x, int y) const {
    const float sx = m_window.width > 0 ? static_cast<float>(m_drawable.width) / m_window.width : 1;
    const float sy =
        m_window.height > 0 ? static_cast<float>(m_drawable.height) / m_window.height : 1;
    return {static_cast<float>(x) * sx,
            static_cast<float>(m_drawable.height) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions from the top left, so the window size plays no part:
// (0.25, 0.1) on a 1280x720 drawable is (320, 648).
Vec2 EventTranslator::fromNormalised(float x, float y) const {
    return {x * static_cast<float>(m_drawable.width),
            (1 - y) * static_cast<float>(m_drawable.height)};
}

std::optional<Key> EventTranslator::keyFor(SDL_Keycode k) {
    // The range mappings need Key's letters and digits to stay consecutive and in order, as SDL's
    // are.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    // Covers 1 to 9 only: SDL places the keypad's 0 after its 9, so the switch below handles it.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape; // the device's back key
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_KP_0:
        return Key::Digit0;
    default:
        return std::nullopt;
    }
}

EventTranslator::Result EventTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return Result::Quit;
    case SDL_WINDOWEVENT:
        // Nothing is rescaled here; positions keep using the old sizes until setSizes() is called.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Result::Resized;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys let go while another window has the focus never report their release.
            releaseEverything();
            return Result::Handled;
        }
        return Result::Ignored;
    case SDL_MOUSEMOTION:
        // SDL_TOUCH_MOUSEID marks mouse events that SDL made from a real touch, which finger()
        // already receives.
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_mouseIsFinger) return Result::Ignored;
        // The game's pointer stays where it was while the cover is up.
        if (covered()) return Result::Ignored;
        m_input.mouseMove(fromWindow(e.motion.x, e.motion.y));
        return Result::Handled;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || m_mouseIsFinger) return Result::Ignored;
        return mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
    case SDL_FINGERDOWN:
        return finger(e.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION:
        return finger(e.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP:
        return finger(e.tfinger, TouchPhase::Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return key(e.key, e.type == SDL_KEYDOWN);
    default:
        return Result::Ignored;
    }
}

EventTranslator::Result EventTranslator::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    const int b = buttonIndex(e.button);
    if (b < 0) return Result::Ignored;
    const auto i = static_cast<size_t>(b);
    if (down) {
        if (covered()) {
            // Only remembered here; the cover is dismissed on release, so that release cannot fall
            // through to the game beneath.
            m_buttonSwallowed[i] = true;
            return Result::Handled;
        }
        // Moved first, so the game sees the press at the place of the click even if no motion
        // event came before it.
        m_input.mouseMove(fromWindow(e.x, e.y));
        m_input.mouseButton(b, true);
        m_buttonHeld[i] = true;
        return Result::Handled;
    }
    if (m_buttonSwallowed[i]) {
        m_buttonSwallowed[i] = false;
        // The cover may have closed by itself since the press, in which case there is nothing to
        // dismiss.
        if (covered()) m_cover.dismiss();
        return Result::Handled;
    }
    // The game never saw this press, or releaseEverything() has already ended it.
    if (!m_buttonHeld[i]) return Result::Ignored;
    m_buttonHeld[i] = false;
    // The release must still reach the game, or the button would stay held there.
    m_input.mouseMove(covered() ? kNowhere : fromWindow(e.x, e.y));
    m_input.mouseButton(b, false);
    return Result::Handled;
}

EventTranslator::Result EventTranslator::finger(const SDL_TouchFingerEvent& e, TouchPhase phase) {
    // Mouse events SDL dresses up as touches count only when the mouse is meant as a finger.
    if (e.touchId == SDL_MOUSE_TOUCHID && !m_mouseIsFinger) return Result::Ignored;
    const Vec2 at = fromNormalised(e.x, e.y);
    if (phase == TouchPhase::Began) {
        if (covered()) {
            m_fingersSwallowed.insert(e.fingerId);
            return Result::Handled;
        }
        // Our finger ids are small and reused, as on a phone.
        auto used = [this](int n) {
            // Finds the lowest id not in use: with 0 and 1 down, lifting 0 makes the next finger 0
            // again.
            for (auto& [sdl, ours] : m_fingers)
                if (ours == n) return true;
            return false;
        };
        int id = 0;
        while (used(id))
            ++id;
        m_fingers[e.fingerId] = id;
        m_input.touch(id, TouchPhase::Began, at);
        return Result::Handled;
    }
    // Movement of a finger that landed on the cover is consumed; only lifting it dismisses.
    if (m_fingersSwallowed.count(e.fingerId)) {
        if (phase == TouchPhase::Ended) {
            m_fingersSwallowed.erase(e.fingerId);
            if (covered()) m_cover.dismiss();
        }
        return Result::Handled;
    }
    auto it = m_fingers.find(e.fingerId);
    // Reached by the later events of a finger that was canceled below, since its entry is gone.
    if (it == m_fingers.end()) return Result::Ignored;
    const int id = it->second;
    if (covered()) {
        // The cover took the screen from under this finger.
        m_input.touch(id, TouchPhase::Canceled, at);
        m_fingers.erase(it);
        return Result::Handled;
    }
    // The id is freed only after the game has been told of the end, so a new finger cannot take it
    // too early.
    m_input.touch(id, phase, at);
    if (phase == TouchPhase::Ended) m_fingers.erase(it);
    return Result::Handled;
}

EventTranslator::Result EventTranslator::key(const SDL_KeyboardEvent& e, bool down) {
    auto k = keyFor(e.keysym.sym);
    if (!k) return Result::Ignored;
    if (down) {
        // Auto-repeat is consumed before the cover check, so holding a key neither presses it
        // again nor dismisses a cover.
        if (e.repeat) return Result::Handled;
        if (covered()) {
            m_keysSwallowed.insert(*k);
            // Dismisses on the press, unlike clicks and touches. The key is already in
            // m_keysSwallowed, so its release does not reach the game as a stray Escape.
            if (*k == Key::Escape) m_cover.dismiss();
            return Result::Handled;
        }
        m_keysHeld.insert(*k);
        m_input.key(*k, true);
        return Result::Handled;
    }
    if (m_keysSwallowed.erase(*k)) return Result::Handled;
    // erase() returns how many entries it removed; zero means the game does not hold this key.
    if (!m_keysHeld.erase(*k)) return Result::Ignored;
    // Releases always reach the game, so no key stays held under the cover.
    m_input.key(*k, false);
    return Result::Handled;
}

// Ends the keys and buttons the game holds and forgets the swallowed ones, so a late release is
// ignored and dismisses nothing. A key still physically down needs a fresh press, because its
// repeats are not forwarded.
void EventTranslator::releaseEverything() {
    for (Key k : m_keysHeld)
        m_input.key(k, false);
    m_keysHeld.clear();
    for (int b = 0; b < 3; ++b)
        if (m_buttonHeld[static_cast<size_t>(b)]) {
            m_buttonHeld[static_cast<size_t>(b)] = false;
            m_input.mouseButton(b, false);
        }
    m_keysSwallowed.clear();
    m_buttonSwallowed = {};
}

} // namespace app::window
