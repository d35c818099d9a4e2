/*
 * Runs a button's click and picks its look, and keeps a slider's value in range.
 */
#include <engine/ui/Button.h>

namespace engine {

bool Button::click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    Object& o = gameObject();
    // A handler may destroy the object; the slot is held here so that its target can still be
    // checked afterwards.
    auto slot = o.lifeSlot();
    onClick.invoke(o);
    if (!slot->target) return true;
    // Click listeners of the object (the UI toolkit's) hear of it too.
    std::vector<std::shared_ptr<LifeSlot>> comps;
    // Slots are gathered before any listener runs, because a listener may destroy components and
    // upset a walk over the live list.
    for (auto& c : o.components())
        comps.push_back(c->lifeSlot());
    for (auto& s : comps)
        if (s->target) static_cast<Component*>(s->target)->onPointerClick();
    return true;
}

Button::Look Button::look(const TexturePtr& own, Vec4 ownColour) const {
    if (!interactable)
        return disabledTexture ? Look{disabledTexture, Vec4(1)}
                               : Look{own, ownColour * disabledColor};
    if (m_pressed)
        return pressedTexture ? Look{pressedTexture, Vec4(1)} : Look{own, ownColour * pressedColor};
    return {own, ownColour * normalColor};
}

void Slider::setValue(float v) {
    // The limits may be given in reverse, as for a slider that falls from 10 to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::clamp(v, lo, hi);
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(v);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (maxValue == minValue) return 0;
    return math::clamp01((value - minValue) / (maxValue - minValue));
}

} // namespace engine
