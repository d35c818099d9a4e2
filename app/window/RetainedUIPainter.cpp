/*
 * Turns the UI system's draw list into paint commands. Each element may carry an image, a slider
 * and a text at once, and they are painted in that order, so a label lands on top of its own
 * panel.
 */
#include <app/window/RetainedUIPainter.h>
#include <engine/core/Core.h>
#include <engine/ui/UISystem.h>

#include <algorithm>

namespace app::window {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

namespace {

void paintSlider(engine::PaintList& paint, const engine::UISystem::Element& e) {
    const engine::Slider& s = *e.slider;
    const Rect& r = e.rect;
    // A slider 20 high gets a track of 7 (35%) and a knob of 18, the larger of 12.6 and 90% of the
    // height. The minimum of 4 keeps a thin slider's track visible.
    const float track = std::max(4.0f, r.height * 0.35f);
    const Rect bar{r.x, r.y + (r.height - track) * 0.5f, r.width, track};
    const float dim = s.interactable ? 1.0f : 0.5f;
    paint.box(bar, s.backgroundColor * Vec4(1, 1, 1, dim), track * 0.5f);
    const float t = s.normalizedValue();
    if (t > 0) {
        Rect fill = bar;
        fill.width = bar.width * t;
        paint.box(fill, s.fillColor * Vec4(1, 1, 1, dim), track * 0.5f);
    }
    const float knob = std::max(track * 1.8f, r.height * 0.9f);
    // The knob is centred on the end of the fill, so at either extreme half of it hangs past the
    // track.
    const Rect handle{r.x + r.width * t - knob * 0.5f, r.y + (r.height - knob) * 0.5f, knob, knob};
    paint.box(handle, Vec4(0.96f, 0.96f, 0.98f, dim), knob * 0.5f);
}

// The anchor is a fraction of the rectangle, across then down; anything but left or right is
// centred.
Vec2 alignOf(engine::TextAlign a) {
    switch (a) {
    case engine::TextAlign::Left:
        return {0, 0.5f};
    case engine::TextAlign::Right:
        return {1, 0.5f};
    default:
        return {0.5f, 0.5f};
    }
}

} // namespace

void paintRetainedUI(engine::PaintList& paint, int width, int height) {
    auto* ui = engine::Engine::current().system<engine::UISystem>();
    if (!ui) return;
    for (const auto& e : ui->drawList(width, height)) {
        if (e.image) {
            Vec4 colour = e.image->color;
            engine::TexturePtr texture = e.image->texture;
            if (e.button) {
                // The button starts from the image's own texture and colour and may replace both.
                auto look = e.button->look(texture, colour);
                texture = look.texture;
                colour = look.colour;
            }
            // Radius and font size are multiplied by the element's scale, while its rectangle is
            // used as it comes.
            const float radius = e.image->cornerRadius * e.scale;
            if (texture) {
                auto& c = paint.image(e.rect, texture, colour);
                c.cornerRadius = radius;
            } else {
                paint.box(e.rect, colour, radius);
            }
        }
        if (e.slider) paintSlider(paint, e);
        if (e.text && !e.text->text.empty()) {
            auto& c = paint.text(e.rect, e.text->text, e.text->fontSize * e.scale, e.text->color,
                                 alignOf(e.text->alignment));
            c.bold = e.text->bold;
            c.wrap = true;
        }
    }
}

} // namespace app::window
