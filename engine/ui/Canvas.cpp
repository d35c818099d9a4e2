/*
 * Turns anchors and offsets into screen rectangles. The canvas gives one scale for the screen
 * size, and each element resolves its parent's rectangle first, then adds its own scaled offsets.
 * Nothing is cached, so a changed anchor or screen size shows in the next call.
 */
#include <engine/ui/Canvas.h>
#include <engine/ui/UIRect.h>

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor(int w, int h) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float sx = static_cast<float>(w) / referenceResolution.x;
    // For 1280x720 shown at 2560x720 with match 0.5, the ratios 2 and 1 have logs 1 and 0, so the
    // scale is 2^0.5, about 1.41.
    const float sy = static_cast<float>(h) / referenceResolution.y;
    // Blend in log space, so 2x wider and 2x narrower weigh the same.
    float scale = std::exp2(math::lerp(std::log2(sx), std::log2(sy), math::clamp01(match)));
    if (minimumSize.x > 0) scale = std::min(scale, static_cast<float>(w) / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, static_cast<float>(h) / minimumSize.y);
    return scale;
}

UIRect& UIRect::place(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = anchor;
    offsetMin = offset - size * 0.5f;
    offsetMax = offset + size * 0.5f;
    return *this;
}

UIRect& UIRect::stretch(Vec2 lo, Vec2 hi, Vec2 offsetLo, Vec2 offsetHi) {
    anchorMin = lo;
    anchorMax = hi;
    offsetMin = offsetLo;
    offsetMax = offsetHi;
    return *this;
}

UIRect& UIRect::fill(float inset) {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    offsetMin = Vec2(inset);
    // The far corner moves back towards the centre, hence the minus sign.
    offsetMax = Vec2(-inset);
    return *this;
}

Canvas* UIRect::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

Rect UIRect::screenRect() const {
    return screenRect(Screen::width(), Screen::height());
}

Rect UIRect::screenRect(int w, int h) const {
    Rect parent{0, 0, static_cast<float>(w), static_cast<float>(h)};
    float scale = 1;
    if (Canvas* c = canvas()) scale = c->scaleFactor(w, h);
    // An object with its own canvas is laid out against the whole screen, whatever its parent; so
    // is one whose direct parent has no UIRect.
    if (!gameObject().getComponent<Canvas>()) {
        if (Transform* p = transform().parent()) {
            if (auto* pr = p->gameObject().getComponent<UIRect>()) parent = pr->screenRect(w, h);
        }
    }
    Vec2 lo = Vec2(parent.x, parent.y) + anchorMin * Vec2(parent.width, parent.height) +
              offsetMin * scale;
    Vec2 hi = Vec2(parent.x, parent.y) + anchorMax * Vec2(parent.width, parent.height) +
              offsetMax * scale;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine
