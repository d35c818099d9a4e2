#include <engine/gui/GUI.h>
#include <game/car/vites.h>
#include <game/menus/SoundSwitch.h>

namespace game {

void vites::start() {
    // In reverse already, the style keeps the picture the scene gave it.
    if (car && !car->geri && vitesstyle) vitesstyle->normal.background = ileri;
}

void vites::onGUI() {
    useReferenceSpace();
    if (!engine::GUI::button(kButton, "", vitesstyle) || !car) return;
    car->geri = !car->geri;
    if (vitesstyle) vitesstyle->normal.background = car->geri ? geri : ileri;
}

} // namespace game
