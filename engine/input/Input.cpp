/*
 * Queues input events as they arrive and hands them to the game frame by frame. Touches, buttons
 * and keys wait until latch takes at most one change per finger, one per key and one for all mouse
 * buttons together, then rebuilds the states that the readers see. Input and Screen forward to the
 * running engine's InputState, and the pointer calls merge the mouse with the first touch.
 */
#include <engine/core/Engine.h>
#include <engine/input/Input.h>

#include <cctype>
#include <string>

namespace engine {

namespace {
constexpr std::string_view kNames[] = {
    "escape", "space", "return", "tab", "backspace", "up", "down", "left", "right", "shift",
    "a",      "b",     "c",      "d",   "e",         "f",  "g",    "h",    "i",     "j",
    "k",      "l",     "m",      "n",   "o",         "p",  "q",    "r",    "s",     "t",
    "u",      "v",     "w",      "x",   "y",         "z",  "0",    "1",    "2",     "3",
    "4",      "5",     "6",      "7",   "8",         "9"};
// This checks the count only; the names must also stay in the order of Key, since the index is
// cast to the enum and back.
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    std::string lower(name);
    // std::tolower needs a value in unsigned char range, hence the inner cast; "Space" becomes
    // "space", index 1, Key::Space.
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    return kNames[static_cast<size_t>(key)];
}

void InputState::touch(int fingerId, TouchPhase phase, Vec2 position) {
    auto& pending = m_fingers[fingerId].pending;
    // Moves arrive faster than frames; only the latest place of a run of moves counts, or the
    // game would fall further behind the finger with every frame.
    if (phase == TouchPhase::Moved && !pending.empty() &&
        pending.back().phase == TouchPhase::Moved) {
        pending.back().position = position;
        return;
    }
    pending.push_back({phase, position});
}

void InputState::mouseMove(Vec2 position) {
    m_pendingMouse = position;
}

void InputState::mouseButton(int button, bool down) {
    // Indexes outside 0 to 2 are dropped here, so latch can index m_buttons unchecked.
    if (valid(button)) m_mouseChanges.push_back({button, down, m_pendingMouse});
}

void InputState::key(Key key, bool down) {
    m_keys[idx(key)].pending.push_back(down);
}

void InputState::setScreenSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void InputState::KeySwitch::latch() {
    pressed = released = false;
    // One change per frame, so a press and a release between two frames are both seen.
    if (pending.empty()) return;
    bool down = pending.front();
    pending.pop_front();
    apply(down);
}

// An edge shows only on a real change: a repeated down while held sets nothing.
void InputState::Switch::apply(bool down) {
    if (down && !held) pressed = true;
    if (!down && held) released = true;
    held = down;
}

void InputState::latch() {
    for (auto& b : m_buttons)
        b.pressed = b.released = false;
    if (m_mouseChanges.empty()) {
        m_mousePosition = m_pendingMouse;
    } else {
        // The pointer is where this change happened; moves made after it show once every
        // queued change has been seen.
        const MouseChange c = m_mouseChanges.front();
        m_mouseChanges.pop_front();
        m_buttons[static_cast<size_t>(c.button)].apply(c.down);
        m_mousePosition = c.position;
    }
    for (auto& k : m_keys)
        k.latch();

    m_touches.clear();
    for (auto it = m_fingers.begin(); it != m_fingers.end();) {
        Finger& f = it->second;
        // A finished touch stays visible for one frame. With Began and Ended both queued,
        // successive frames show Began, then Ended, then no touch.
        if (f.current &&
            (f.current->phase == TouchPhase::Ended || f.current->phase == TouchPhase::Canceled))
            f.current.reset();
        if (!f.pending.empty()) {
            FingerEvent e = f.pending.front();
            f.pending.pop_front();
            // A finger without a current touch starts from its own position, so its first delta is
            // zero; one going from x 100 to 130 gets 30.
            Vec2 before = f.current ? f.current->position : e.position;
            TouchPhase phase = e.phase;
            // A finger that is not down yet begins whatever the front end called it.
            if (!f.current && phase != TouchPhase::Ended && phase != TouchPhase::Canceled)
                phase = TouchPhase::Began;
            f.current = Touch{it->first, e.position, e.position - before, phase};
        } else if (f.current) {
            // No event this frame: the finger is still down, so it is reported in place without
            // movement.
            f.current->phase = TouchPhase::Stationary;
            f.current->deltaPosition = Vec2(0);
        }
        if (f.current) m_touches.push_back(*f.current);
        // An entry goes only when it has neither a touch nor waiting events; erase returns the
        // next iterator, as the erased one is no longer valid.
        if (!f.current && f.pending.empty())
            it = m_fingers.erase(it);
        else
            ++it;
    }
}

static InputState& state() {
    return Engine::current().input();
}

const std::vector<Touch>& Input::touches() {
    return state().touches();
}
Vec2 Input::mousePosition() {
    return state().mousePosition();
}
bool Input::getMouseButton(int b) {
    return state().mouseHeld(b);
}
bool Input::getMouseButtonDown(int b) {
    return state().mousePressed(b);
}
bool Input::getMouseButtonUp(int b) {
    return state().mouseReleased(b);
}
bool Input::getKey(Key k) {
    return state().keyHeld(k);
}
bool Input::getKeyDown(Key k) {
    return state().keyPressed(k);
}
bool Input::getKeyUp(Key k) {
    return state().keyReleased(k);
}
Vec3 Input::acceleration() {
    return state().acceleration();
}

bool Input::pointerDown() {
    auto& s = state();
    if (s.mousePressed(0)) return true;
    // m_fingers is a map, so touches come sorted by finger id: front is the lowest id present, not
    // the earliest finger.
    return !s.touches().empty() && s.touches().front().phase == TouchPhase::Began;
}

bool Input::pointerUp() {
    auto& s = state();
    if (s.mouseReleased(0)) return true;
    if (s.touches().empty()) return false;
    auto p = s.touches().front().phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

bool Input::pointerHeld() {
    auto& s = state();
    return s.mouseHeld(0) || !s.touches().empty();
}

Vec2 Input::pointerPosition() {
    auto& s = state();
    // The release frame counts as the mouse's too, so code that acts on a mouse pointerUp reads
    // the place of the release and not a touch.
    if (s.mousePressed(0) || s.mouseHeld(0) || s.mouseReleased(0) || s.touches().empty())
        return s.mousePosition();
    return s.touches().front().position;
}

int Screen::width() {
    return state().screenWidth();
}
int Screen::height() {
    return state().screenHeight();
}

} // namespace engine
