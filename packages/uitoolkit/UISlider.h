#pragma once
// The toolkit's slider: a bar that shows a fraction. Its value is kept exactly as set, beyond 0
// to 1 too, so whoever set it reads back what they wrote; the bar shows the value clamped to
// 0..1, empty for anything at or below 0 (and for a value that is not a number), full from 1 on.
//
// The bar is drawn by the retained interface: `fill` is the element, a child of the slider's own
// element, whose width follows the value from the slider's left edge.

#include <engine/core/Core.h>
#include <engine/ui/UIRect.h>

namespace uitoolkit {

class UISlider : public engine::Behaviour {
public:
    float value = 0;
    engine::Ref<engine::UIRect> fill;

    void setValue(float v);
    // The part of the bar that is filled, 0 to 1.
    float shownFraction() const;

    // A value written as a field (the runner, the inspector) shows from the next frame.
    void lateUpdate() override { showValue(); }

    void reflect(engine::FieldVisitor& v) override {
        v("value", value);
        v("fill", fill);
    }

private:
    void showValue();
};

} // namespace uitoolkit
