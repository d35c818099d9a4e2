#pragma once
// What the two menu screens share: the camera and the painted street behind them, their button
// styles and click sound, the music, the loading panel and the ad controller.

#include <content/ui/UiBuilder.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

#include <string>

namespace content::menu {

// The camera, whose clear colour is the sky behind the canvas.
void addCamera(engine::Scene& scene);
// Hills and the road, with a bus at its stop when asked, drawn on the canvas behind everything
// else.
void addStreet(engine::Object& canvas, bool withBus);
// A dark, see-through card for a group of buttons to sit on.
engine::Object& addCard(engine::Object& parent, std::string name, const ui::Box& box);

// The source the menu buttons click on.
engine::AudioSource& addButtonSound(engine::Scene& scene);
// The menu tune on an object of that name; playing from the start, or left for the game to start.
engine::AudioSource& addMusic(engine::Scene& scene, std::string name, bool playAtOnce);

// A big button of the menu's colours that clicks on `sound`.
engine::Button& bigButton(engine::Object& parent, std::string name, std::string caption,
                          const ui::Box& box, engine::AudioSource& sound);
// A smaller, dark button for the lesser commands.
engine::Button& smallButton(engine::Object& parent, std::string name, std::string caption,
                            const ui::Box& box, engine::AudioSource& sound);

// The loading panel over the whole screen, inactive, with its slider: it hides `covered` while
// it loads.
engine::Object& addLoadingPanel(engine::Object& canvas, engine::Object& covered);

// The object with the ad controller, tagged for whoever asks for ads by tag.
engine::Object& addAdController(engine::Scene& scene, std::string name);

} // namespace content::menu
