#include <engine/audio/AudioListener.h>
#include <game/data/Commands.h>
#include <game/data/PrefKeys.h>
#include <game/data/StoredValues.h>
#include <game/menus/MainGUI.h>
#include <game/menus/Show.h>

namespace game {

using engine::Prefs;

void MainGUI::awake() {
    // A stored value other than on or off leaves the buttons and the volume as they are.
    if (Prefs::getInt(keys::kSound, values::kOn) == values::kOn) showSoundOn();
    if (Prefs::getInt(keys::kSound, values::kOn) == values::kOff) showSoundOff();
}

void MainGUI::OnMyClick(const std::string& idname) {
    if (idname == commands::kPlay) {
        Prefs::setInt(keys::kCurrentLevel, values::kOpenLevelSelection);
        // The panel starts its load as it becomes active; an active one goes on with its own.
        show(loadingPanel, true);
    } else if (idname == commands::kSoundOn) {
        showSoundOff();
        Prefs::setInt(keys::kSound, values::kOff);
    } else if (idname == commands::kSoundOff) {
        showSoundOn();
        Prefs::setInt(keys::kSound, values::kOn);
    }
    // "moregames" and "setting" have nothing behind them yet.
}

void MainGUI::showSoundOn() {
    show(btnSoundOn, true);
    show(btnSoundoff, false);
    engine::AudioListener::setVolume(1);
}

void MainGUI::showSoundOff() {
    show(btnSoundoff, true);
    show(btnSoundOn, false);
    engine::AudioListener::setVolume(0);
}

} // namespace game
