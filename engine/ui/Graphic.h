#pragma once
// Things an interface draws: coloured or textured boxes and text labels. Graphics that are
// raycast targets catch the pointer, so a panel in front of a button keeps clicks off it.

#include <engine/core/Core.h>
#include <engine/render/Texture.h>

#include <string>

namespace engine {

class Graphic : public Behaviour {
public:
    Vec4 color{1};
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    TexturePtr texture;     // none: a plain box of `color`
    float cornerRadius = 0; // reference pixels; rounded boxes for panels and buttons

    void reflect(FieldVisitor& v) override {
        v("color", color);
        v("texture", texture);
        v("raycastTarget", raycastTarget);
    }
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28; // reference pixels
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    void reflect(FieldVisitor& v) override {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
    }
};

} // namespace engine
