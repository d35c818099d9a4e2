#pragma once
// The root of a retained interface. Its elements are laid out in a reference resolution and
// scaled to the screen: the scale factor blends the width and height ratios (`match` 0 follows
// the width, 1 the height), so layouts keep their proportions on any screen; a minimum size
// keeps the whole of a layout on the screen however narrow or wide the screen is.

#include <engine/core/Core.h>

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float match = 0.5f;
    // Reference pixels the screen always shows at least, across and down: a layout drawn for
    // the whole of a wide screen shrinks on a narrow one rather than leave it (0: no limit).
    Vec2 minimumSize{0, 0};
    int sortOrder = 0; // canvases draw in increasing order; later ones are on top

    float scaleFactor(int screenWidth, int screenHeight) const;

    void reflect(FieldVisitor& v) override {
        v("referenceResolution", referenceResolution);
        v("match", match);
        v("minimumSize", minimumSize);
        v("sortOrder", sortOrder);
    }
};

} // namespace engine
