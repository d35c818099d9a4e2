#include <engine/ui/UISystem.h>

#include <algorithm>

namespace engine {

namespace {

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
    for (Canvas* c : findObjectsOfType<Canvas>())
        if (c->enabled()) canvases.push_back(c);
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
        bool catches = (it->image && it->image->raycastTarget) ||
                       (it->text && it->text->raycastTarget) || it->button || it->slider;
        if (catches && it->rect.contains(gui)) return it->object;
    }
    return nullptr;
}

void UISystem::inputLatched() {
    auto queued = std::move(m_queued);
    m_queued.clear();
    for (auto& b : queued)
        if (b) b->click();

    const Vec2 p = Input::pointerPosition();
    const Vec2 gui(p.x, static_cast<float>(Screen::height()) - p.y);
    if (Input::pointerDown()) {
        m_pressed = nullptr;
        m_dragging = nullptr;
        if (Object* hit = hitTest(gui)) {
            Button* b = hit->getComponentInParent<Button>();
            if (b && b->enabled() && b->interactable) {
                m_pressed = b;
                b->m_pressed = true;
            }
            Slider* s = hit->getComponentInParent<Slider>();
            if (s && s->enabled() && s->interactable) m_dragging = s;
        }
    }
    if (m_dragging && Input::pointerHeld()) {
        if (auto* r = m_dragging->gameObject().getComponent<UIRect>()) {
            Rect rect = r->screenRect();
            if (rect.width > 0) {
                float t = math::clamp01((gui.x - rect.x) / rect.width);
                m_dragging->setValue(math::lerp(m_dragging->minValue, m_dragging->maxValue, t));
            }
        }
    }
    if (Input::pointerUp()) {
        m_dragging = nullptr;
        if (Button* b = m_pressed.get()) {
            b->m_pressed = false;
            m_pressed = nullptr;
            Object* hit = hitTest(gui);
            Button* under = hit ? hit->getComponentInParent<Button>() : nullptr;
            if (under == b) b->click();
        }
    }
}

void UISystem::sceneUnloading(Scene&) {
    m_pressed = nullptr;
    m_dragging = nullptr;
}

} // namespace engine
