/*
 * Collects the held fingers and mouse as points in GUI pixels, the same space the interface hit
 * test and the element centres use, so the three can be compared directly.
 */
#include <engine/ui/UISystem.h>
#include <packages/vehicle/ScreenPointers.h>

namespace vehicle {

namespace {
// On a screen 1080 pixels high, a touch at y 1000, near the top, becomes y 80.
engine::Vec2 toGui(engine::Vec2 touchPixels) {
    return {touchPixels.x, static_cast<float>(engine::Screen::height()) - touchPixels.y};
}
} // namespace

std::vector<ScreenPointer> heldPointers() {
    std::vector<ScreenPointer> out;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            out.push_back({t.fingerId, toGui(t.position)});
    if (engine::Input::getMouseButton(0))
        out.push_back({ScreenPointer::kMouse, toGui(engine::Input::mousePosition())});
    return out;
}

bool pointerOn(const ScreenPointer& pointer, const engine::Object* control) {
    if (!control || !control->activeInHierarchy()) return false;
    // Without an interface system nothing can be hit, so the control counts as not pressed.
    auto* ui = engine::Engine::current().system<engine::UISystem>();
    engine::Object* hit = ui ? ui->hitTest(pointer.gui) : nullptr;
    return hit && hit->transform().isChildOf(control->transform());
}

bool guiCentre(const engine::Object& element, engine::Vec2& centre) {
    auto* rect = element.getComponent<engine::UIRect>();
    if (!rect) return false;
    centre = rect->screenRect().center();
    return true;
}

} // namespace vehicle
