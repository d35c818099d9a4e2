#pragma once
// The root of a retained interface. Its elements are laid out in a reference resolution and
// scaled to the screen: the scale factor blends the width and height ratios (`match` 0 follows
// the width, 1 the height), so layouts keep their proportions on any screen.

#include <engine/core/Core.h>

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float match = 0.5f;
    int sortOrder = 0; // canvases draw in increasing order; later ones are on top

    float scaleFactor(int screenWidth, int screenHeight) const;

    void reflect(FieldVisitor& v) override {
        v("referenceResolution", referenceResolution);
        v("match", match);
        v("sortOrder", sortOrder);
    }
};

} // namespace engine
