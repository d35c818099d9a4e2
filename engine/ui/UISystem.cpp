/*
 * Flattens the active canvases into one back-to-front list and drives buttons and sliders from the
 * mouse and touches. Hit tests walk that same list from the end, so what is painted last is hit
 * first. Each pointer's press is remembered by its id from press through drag to release, and a
 * button clicks only if the release lands on the button that was pressed.
 */
#include <engine/ui/UISystem.h>

#include <algorithm>

namespace engine {

namespace {

// Adds a parent before its children, so children paint over it and later siblings over earlier
// ones. An inactive object hides its whole subtree.
void collect(Object& o, float scale, int w, int h, std::vector<UISystem::Element>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.getComponent<UIRect>()) {
        UISystem::Element e{&o,
                            r->screenRect(w, h),
                            scale,
                            o.getComponent<Image>(),
                            o.getComponent<Text>(),
                            o.getComponent<Button>(),
                            o.getComponent<Slider>()};
        // Disabled parts are dropped from the element. An object left with none is not listed, but
        // its children are still visited.
        if (e.image && !e.image->enabled()) e.image = nullptr;
        if (e.text && !e.text->enabled()) e.text = nullptr;
        if (e.button && !e.button->enabled()) e.button = nullptr;
        if (e.slider && !e.slider->enabled()) e.slider = nullptr;
        if (e.image || e.text || e.button || e.slider) out.push_back(e);
    }
    for (Transform* c : o.transform().children()) {
        // A nested canvas draws on its own turn.
        if (c->gameObject().getComponent<Canvas>()) continue;
        collect(c->gameObject(), scale, w, h, out);
    }
}

} // namespace

std::vector<UISystem::Element> UISystem::drawList() const {
    return drawList(Screen::width(), Screen::height());
}

std::vector<UISystem::Element> UISystem::drawList(int w, int h) const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Engine::current().active<Canvas>())
        canvases.push_back(c);
    // The stable sort keeps canvases of equal sortOrder in the order the engine lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Element> out;
    for (Canvas* c : canvases)
        collect(c->gameObject(), c->scaleFactor(w, h), w, h, out);
    return out;
}

Object* UISystem::hitTest(Vec2 gui) const {
    auto list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // An enabled button or slider catches the pointer even when its graphics are not raycast
        // targets.
        bool catches = (it->image && it->image->raycastTarget) ||
                       (it->text && it->text->raycastTarget) || it->button || it->slider;
        if (catches && it->rect.contains(gui)) return it->object;
    }
    return nullptr;
}

namespace {
constexpr int kMousePointer = -1;
}

void UISystem::inputLatched() {
    // The queue is emptied before the clicks run, so a click queued by a handler waits for the
    // next input step.
    auto queued = std::move(m_queued);
    m_queued.clear();
    for (auto& b : queued)
        if (b) b->click();

    const float h = static_cast<float>(Screen::height());
    // Input has y going up, the GUI has it going down: on a screen 720 high, y 700 becomes 20.
    auto gui = [h](Vec2 touchPixels) { return Vec2(touchPixels.x, h - touchPixels.y); };
    const Vec2 mouse = gui(Input::mousePosition());
    // Press, drag, release in this order lets a button that goes down and up within one step still
    // click.
    if (Input::getMouseButtonDown(0)) press(kMousePointer, mouse);
    if (Input::getMouseButton(0)) drag(kMousePointer, mouse);
    if (Input::getMouseButtonUp(0)) release(kMousePointer, mouse, true);
    for (const Touch& t : Input::touches()) {
        const Vec2 p = gui(t.position);
        switch (t.phase) {
        case TouchPhase::Began:
            press(t.fingerId, p);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            drag(t.fingerId, p);
            break;
        case TouchPhase::Ended:
            release(t.fingerId, p, true);
            break;
        case TouchPhase::Canceled:
            release(t.fingerId, p, false);
            break;
        }
    }
}

void UISystem::press(int pointer, Vec2 gui) {
    Press p;
    if (Object* hit = hitTest(gui)) {
        // The hit object may be a label or picture inside the button, so the button is looked for
        // upwards from it.
        Button* b = hit->getComponentInParent<Button>();
        if (b && b->enabled() && b->interactable) {
            p.button = b;
            b->m_pressed = true;
        }
        Slider* s = hit->getComponentInParent<Slider>();
        if (s && s->enabled() && s->interactable) p.slider = s;
    }
    m_presses[pointer] = p;
    // Moves a slider to the pointer at once, without waiting for a movement.
    drag(pointer, gui);
}

void UISystem::drag(int pointer, Vec2 gui) {
    auto it = m_presses.find(pointer);
    // The slider stays with its pointer even outside its rectangle, where the value stops at the
    // nearer end.
    if (it == m_presses.end() || !it->second.slider) return;
    Slider& s = *it->second.slider;
    if (auto* r = s.gameObject().getComponent<UIRect>()) {
        Rect rect = r->screenRect();
        if (rect.width > 0)
            s.setValue(
                math::lerp(s.minValue, s.maxValue, math::clamp01((gui.x - rect.x) / rect.width)));
    }
}

void UISystem::release(int pointer, Vec2 gui, bool click) {
    auto it = m_presses.find(pointer);
    if (it == m_presses.end()) return;
    Press p = it->second;
    // Erased before the scan below, so that this pointer does not count as still holding the
    // button.
    m_presses.erase(it);
    Button* b = p.button.get();
    if (!b) return;
    // Still pressed by another pointer?
    bool held = false;
    for (auto& [id, other] : m_presses)
        held = held || other.button.get() == b;
    b->m_pressed = held;
    // A cancelled touch ends here: the button is let go but not clicked.
    if (!click) return;
    Object* hit = hitTest(gui);
    Button* under = hit ? hit->getComponentInParent<Button>() : nullptr;
    if (under == b) b->click();
}

// A pointer still down across the unload has no entry left, so its release clicks nothing.
void UISystem::sceneUnloading(Scene&) {
    m_presses.clear();
}

} // namespace engine
