#pragma once
// A clickable interface element. A click (a pointer press and release on it while it is the
// topmost element there) calls its handlers and then the click listeners of its object.

#include <engine/ui/ClickEvent.h>
#include <engine/ui/Graphic.h>

namespace engine {

class Button : public Behaviour {
public:
    bool interactable = true;
    ClickEvent onClick;
    Vec4 normalColor{1}, pressedColor{0.78f, 0.78f, 0.78f, 1},
        disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Pictures its image swaps to while held and while not interactable (a locked level shows
    // its padlock this way); none: the image's own picture, tinted with the state's colour.
    TexturePtr pressedTexture, disabledTexture;

    // What the button's image shows now, given the image's own picture and colour: a state's
    // picture as it is painted, else the image's own tinted with the state's colour.
    struct Look {
        TexturePtr texture;
        Vec4 colour;
    };
    Look look(const TexturePtr& own, Vec4 ownColour = Vec4(1)) const;

    // Clicks it now, as a finger would: nothing when inactive, disabled or not interactable.
    // Returns whether it clicked.
    bool click();
    bool pressed() const { return m_pressed; }

    void reflect(FieldVisitor& v) override { v("interactable", interactable); }

private:
    friend class UISystem;
    bool m_pressed = false;
};

class Slider : public Behaviour {
public:
    float value = 0; // kept within minValue..maxValue
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    Vec4 backgroundColor{0.2f, 0.2f, 0.2f, 0.8f}, fillColor{0.3f, 0.8f, 0.35f, 1};
    std::function<void(float)> onValueChanged;

    void setValue(float v);
    // Value between 0 and 1 along the slider.
    float normalizedValue() const;

    void reflect(FieldVisitor& v) override {
        v("value", value);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("interactable", interactable);
    }
};

} // namespace engine
