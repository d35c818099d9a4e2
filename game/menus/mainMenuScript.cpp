/*
 * Collects the sound sources in awake, starts the title music in start, then draws the screen and
 * handles its buttons in onGUI. The flag ses ties these together: it decides whether the music
 * starts at all, and whether a press of the sound switch stops the collected sources or brings the
 * music back.
 */
#include <engine/gui/GUI.h>
#include <engine/input/Input.h>
#include <game/menus/mainMenuScript.h>

namespace game {

void mainMenuScript::reflect(engine::FieldVisitor& v) {
    v("cobaltrush", cobaltrush);
    // The field name differs from the member's because a C++ class cannot have both a data member
    // and a method called start.
    v("start", startStyle);
    v("soundStyle", soundStyle);
    v("sound", sound);
    v("soundmute", soundmute);
    v("ses", ses);
    v("allAudioSources", allAudioSources);
    v("button", button);
}

engine::AudioSource* mainMenuScript::music() const {
    return gameObject().getComponent<engine::AudioSource>();
}

void mainMenuScript::awake() {
    allAudioSources = collectAudioSources();
}

void mainMenuScript::start() {
    if (!ses) return;
    showSwitchPicture(soundStyle, sound);
    if (auto* m = music()) m->play();
}

void mainMenuScript::update() {
    if (engine::Input::getKeyUp(engine::Key::Escape)) engine::Application::quit();
}

void mainMenuScript::onGUI() {
    // Has to come before the drawing calls, whose rectangles are in reference units: on a 960 wide
    // screen the box at x 250 lands at pixel 500.
    useReferenceSpace();
    engine::GUI::box({250, 0, 180, 60}, "", cobaltrush);
    if (engine::GUI::button({0, 190, 105, 80}, "", startStyle))
        if (auto* m = music()) m->playOneShot(button);
    if (engine::GUI::button({48, 260, 130, 70}, "", soundStyle)) {
        if (ses) {
            ses = false;
            showSwitchPicture(soundStyle, soundmute);
            stopAll(allAudioSources);
        } else {
            // Only the title's music comes back; the other sources stay stopped.
            if (auto* m = music()) m->play();
            showSwitchPicture(soundStyle, sound);
            ses = true;
        }
    }
}

} // namespace game
