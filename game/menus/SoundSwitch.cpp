/*
 * Helpers behind the immediate-mode sound switches: a list of sound sources is collected once,
 * then stopped or started as a whole, while the switch's picture and the drawing scale are set
 * separately.
 */
#include <engine/gui/GUI.h>
#include <engine/input/Input.h>
#include <game/menus/SoundSwitch.h>

namespace game {

namespace {

constexpr float kReferenceWidth = 480;
constexpr float kReferenceHeight = 320;

} // namespace

AudioSources collectAudioSources() {
    AudioSources sources;
    for (engine::AudioSource* s : engine::findObjectsOfType<engine::AudioSource>())
        sources.emplace_back(s);
    return sources;
}

void stopAll(const AudioSources& sources) {
    for (const auto& s : sources)
        if (s) s->stop();
}

void playAll(const AudioSources& sources) {
    for (const auto& s : sources)
        if (s) s->play();
}

void showSwitchPicture(const engine::GUIStylePtr& style, const engine::TexturePtr& picture) {
    if (style) style->normal.background = picture;
}

void useReferenceSpace() {
    // Width and height scale independently: a 960 by 320 screen gives factors 2 and 1, so pictures
    // stretch instead of keeping their shape.
    engine::GUI::setMatrix(engine::GUIUtility::scaleMatrix(
        {static_cast<float>(engine::Screen::width()) / kReferenceWidth,
         static_cast<float>(engine::Screen::height()) / kReferenceHeight}));
}

} // namespace game
