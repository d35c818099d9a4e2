/*
 * Builds two bare screens that differ only in their subtitle. Each adds the ad holders and then
 * leaves the camera, canvas and both labels to buildTitleScreen.
 */
#include <content/scenes/AdHolders.h>
#include <content/scenes/MenuPlaceholders.h>
#include <content/ui/UiBuilder.h>
#include <engine/render/Camera.h>
#include <game/data/Tags.h>

namespace content {

namespace {

void buildTitleScreen(engine::Scene& scene, std::string title, std::string subtitle) {
    engine::Object& cam = scene.createObject("MainCamera");
    cam.setTag(std::string(game::tags::kMainCamera));
    cam.addComponent<engine::Camera>();

    engine::Object& canvas = ui::canvas(scene);
    // Offsets are from the screen's centre, with y running down: the title spans -95 to 15 and the
    // subtitle 25 to 75, so they stay 10 apart.
    ui::label(canvas, "title", std::move(title), {{0.5f, 0.5f}, {900, 110}, {0, -40}}, 84).bold =
        true;
    ui::label(canvas, "subtitle", std::move(subtitle), {{0.5f, 0.5f}, {900, 50}, {0, 50}}, 30,
              ui::palette::kCaption);
}

} // namespace

void buildMainMenuPlaceholder(engine::Scene& scene) {
    addAdHolders(scene);
    buildTitleScreen(scene, "Busline", "Main menu");
}

void buildLevelSelectionPlaceholder(engine::Scene& scene) {
    addAdHolders(scene);
    buildTitleScreen(scene, "Busline", "Choose a level");
}

} // namespace content
