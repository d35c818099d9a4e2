/*
 * Draws the play scene's sound switch and acts on it: awake collects the sources, start loops and
 * plays the object's own one, and onGUI turns the collected list off or on. The flag ses and the
 * switch's picture change together on every press.
 */
#include <engine/gui/GUI.h>
#include <game/menus/restart.h>

namespace game {

void restart::reflect(engine::FieldVisitor& v) {
    v("soundStyle", soundStyle);
    v("sound", sound);
    v("soundmute", soundmute);
    v("ses", ses);
    v("allAudioSources", allAudioSources);
}

void restart::awake() {
    allAudioSources = collectAudioSources();
}

void restart::start() {
    if (!ses) return;
    showSwitchPicture(soundStyle, sound);
    if (auto* own = gameObject().getComponent<engine::AudioSource>()) {
        own->loop = true;
        own->play();
    }
}

void restart::onGUI() {
    useReferenceSpace();
    if (!engine::GUI::button({346, 10, 115, 43}, "", soundStyle)) return;
    if (ses) {
        ses = false;
        showSwitchPicture(soundStyle, soundmute);
        stopAll(allAudioSources);
    } else {
        // Starts every source still in the list, even one that was silent when sound was switched
        // off.
        playAll(allAudioSources);
        showSwitchPicture(soundStyle, sound);
        ses = true;
    }
}

} // namespace game
