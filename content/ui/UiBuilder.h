#pragma once
// Building blocks for retained-interface screens: a canvas and the panels, labels and buttons
// placed on it. Positions are in the canvas's reference pixels (1280 by 720), from an anchor in
// the parent's rectangle (0,0 top left, 1,1 bottom right).

#include <engine/core/Core.h>
#include <engine/ui/Button.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UIRect.h>

#include <string>

namespace content::ui {

// Where an element sits: a box of `size` centred at `anchor` of its parent, moved by `offset`;
// or, with `fillParent`, the whole parent.
struct Box {
    engine::Vec2 anchor{0.5f};
    engine::Vec2 size{160, 40};
    engine::Vec2 offset{0};
    bool fillParent = false;

    static Box fill() { return {{0.5f, 0.5f}, {0, 0}, {0, 0}, true}; }
};

namespace palette {
inline const engine::Vec4 kPanel{0.08f, 0.10f, 0.16f, 0.92f};
inline const engine::Vec4 kOverlay{0, 0, 0, 0.55f};
inline const engine::Vec4 kHudBar{0, 0, 0, 0.35f};
inline const engine::Vec4 kButton{0.98f, 0.76f, 0.16f, 1};
inline const engine::Vec4 kButtonText{0.10f, 0.10f, 0.12f, 1};
inline const engine::Vec4 kText{1, 1, 1, 1};
inline const engine::Vec4 kCaption{0.80f, 0.84f, 0.90f, 1};
} // namespace palette

// A root object with a canvas of 1280 by 720 reference pixels.
engine::Object& canvas(engine::Scene& scene, std::string name = "Canvas");
// A bare element (no graphic), e.g. to group others.
engine::Object& element(engine::Object& parent, std::string name, const Box& box);
// A coloured, rounded box.
engine::Object& panel(engine::Object& parent, std::string name, const Box& box, engine::Vec4 colour,
                      float cornerRadius = 18);
engine::Text& label(engine::Object& parent, std::string name, std::string text, const Box& box,
                    float fontSize = 28, engine::Vec4 colour = palette::kText);
// A button with its caption as a child label; bind its handler on `onClick`.
engine::Button& button(engine::Object& parent, std::string name, std::string caption,
                       const Box& box);

} // namespace content::ui
