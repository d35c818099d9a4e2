/*
 * Appends paint commands in call order, which is also their drawing order. The helpers fill in the
 * common fields, and the returned reference lets the caller set the rest, such as clip or
 * transform.
 */
#include <engine/render/PaintList.h>

namespace engine {

PaintCommand& PaintList::add(PaintCommand command) {
    m_commands.push_back(std::move(command));
    // Good only until the next add or clear, since growing the vector may move its commands.
    return m_commands.back();
}

PaintCommand& PaintList::box(const Rect& rect, Vec4 color, float cornerRadius) {
    PaintCommand c;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadius;
    return add(std::move(c));
}

PaintCommand& PaintList::image(const Rect& rect, TexturePtr texture, Vec4 tint) {
    PaintCommand c;
    c.rect = rect;
    c.color = tint;
    c.texture = std::move(texture);
    return add(std::move(c));
}

PaintCommand& PaintList::text(const Rect& rect, std::string text, float fontSize, Vec4 color,
                              Vec2 align) {
    PaintCommand c;
    c.kind = PaintCommand::Kind::Text;
    c.rect = rect;
    c.text = std::move(text);
    c.fontSize = fontSize;
    c.color = color;
    c.align = align;
    return add(std::move(c));
}

} // namespace engine
