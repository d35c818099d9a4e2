/*
 * Works out once a frame whether the control is pressed and picks its image's texture from that.
 * addHeldLook attaches the component and hands it its textures and keys.
 */
#include <content/ui/HeldLook.h>
#include <engine/ui/Graphic.h>
#include <packages/vehicle/ScreenPointers.h>

#include <algorithm>

namespace content::ui {

void HeldLook::lateUpdate() {
    const auto pointers = vehicle::heldPointers();
    // One pointer or one key is enough; with an empty key list only pointers count.
    held = std::any_of(pointers.begin(), pointers.end(),
                       [this](const vehicle::ScreenPointer& p) {
                           return vehicle::pointerOn(p, &gameObject());
                       }) ||
           std::any_of(keys.begin(), keys.end(),
                       [](engine::Key k) { return engine::Input::getKey(k); });
    if (auto* image = gameObject().getComponent<engine::Image>())
        image->texture = held ? heldTexture : restTexture;
}

HeldLook& addHeldLook(engine::Object& control, engine::TexturePtr rest, engine::TexturePtr held,
                      std::vector<engine::Key> keys) {
    auto& look = control.addComponent<HeldLook>();
    look.keys = std::move(keys);
    look.restTexture = std::move(rest);
    look.heldTexture = std::move(held);
    // Shows the rest picture at once, without waiting for the first lateUpdate.
    if (auto* image = control.getComponent<engine::Image>()) image->texture = look.restTexture;
    return look;
}

} // namespace content::ui
