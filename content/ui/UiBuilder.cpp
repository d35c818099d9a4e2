/*
 * Helpers that build on one another: button goes through panel and label, and both of these go
 * through element, which creates the child object and gives it its rectangle.
 */
#include <content/ui/UiBuilder.h>
#include <engine/ui/Canvas.h>

namespace content::ui {

using engine::Object;

namespace {
// With fillParent set, the box's anchor, size and offset are ignored.
void place(engine::UIRect& r, const Box& box) {
    if (box.fillParent)
        r.fill();
    else
        r.place(box.anchor, box.size, box.offset);
}
} // namespace

Object& canvas(engine::Scene& scene, std::string name) {
    Object& o = scene.createObject(std::move(name));
    auto& c = o.addComponent<engine::Canvas>();
    c.referenceResolution = engine::Vec2(1280, 720);
    o.addComponent<engine::UIRect>().fill();
    return o;
}

Object& element(Object& parent, std::string name, const Box& box) {
    // The child goes into its parent's own scene, so callers need not pass one.
    Object& o = parent.scene().createObject(std::move(name), &parent);
    place(o.addComponent<engine::UIRect>(), box);
    return o;
}

Object& panel(Object& parent, std::string name, const Box& box, engine::Vec4 colour,
              float cornerRadius) {
    Object& o = element(parent, std::move(name), box);
    auto& img = o.addComponent<engine::Image>();
    img.color = colour;
    img.cornerRadius = cornerRadius;
    return o;
}

engine::Text& label(Object& parent, std::string name, std::string text, const Box& box,
                    float fontSize, engine::Vec4 colour) {
    Object& o = element(parent, std::move(name), box);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

engine::Button& button(Object& parent, std::string name, std::string caption, const Box& box) {
    // The panel's image and the button share one object, so the returned button's object is also
    // the coloured box.
    Object& o = panel(parent, std::move(name), box, palette::kButton, 14);
    auto& b = o.addComponent<engine::Button>();
    // The caption fills the button, so it takes its size from the box.
    auto& t = label(o, "label", std::move(caption), Box::fill(), 30, palette::kButtonText);
    t.bold = true;
    return b;
}

} // namespace content::ui
