/*
 * Keeps the raw value and sizes the fill element to its clamped fraction.
 */
#include <packages/uitoolkit/UISlider.h>

#include <cmath>

namespace uitoolkit {

void UISlider::setValue(float v) {
    value = v;
    showValue();
}

float UISlider::shownFraction() const {
    // NaN fails every ordered comparison, so it is answered before the clamp.
    if (std::isnan(value)) return 0;
    return engine::math::clamp01(value);
}

void UISlider::showValue() {
    engine::UIRect* r = fill.get();
    if (!r) return;
    r->anchorMin = engine::Vec2(0, 0);
    r->anchorMax = engine::Vec2(shownFraction(), 1);
    r->offsetMin = engine::Vec2(0);
    r->offsetMax = engine::Vec2(0);
}

} // namespace uitoolkit
