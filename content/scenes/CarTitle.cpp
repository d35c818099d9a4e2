/*
 * Assembles the title scene of the car stages: ad holders, camera, click sound and backdrop first,
 * then one object that carries the music, the menu script and the component that reacts to the
 * start. The click source is made before the backdrop because the home button takes it by
 * reference. The heading and home button are canvas elements, while the menu script gets its look
 * from the styles and pictures assigned here.
 */
#include <content/assets/CarStagePictures.h>
#include <content/assets/SynthClips.h>
#include <content/flow/SceneLink.h>
#include <content/flow/StartOpensStageBoard.h>
#include <content/scenes/AdHolders.h>
#include <content/scenes/CarTitle.h>
#include <content/scenes/MenuParts.h>
#include <engine/audio/AudioSource.h>
#include <game/data/Scenes.h>
#include <game/menus/mainMenuScript.h>

namespace content {

using engine::Object;
using ui::Box;

namespace {

engine::GUIStylePtr pictureStyle(engine::TexturePtr picture) {
    auto style = std::make_shared<engine::GUIStyle>();
    // Read before the next line moves the picture's pointer into the style.
    style->name = picture->name;
    style->normal.background = std::move(picture);
    return style;
}

void addBackdrop(engine::Scene& scene, engine::AudioSource& click) {
    Object& canvas = ui::canvas(scene);
    menu::addStreet(canvas, false);
    const Box place{{0.5f, 0}, {1000, 130}, {0, 190}};
    // A copy of the title's box shifted by 5 and 6, so moving `place` moves both together.
    Box shadow = place;
    shadow.offset += engine::Vec2(5, 6);
    ui::label(canvas, "titleShadow", "CAR STAGES", shadow, 110, {0.10f, 0.20f, 0.36f, 0.55f}).bold =
        true;
    ui::label(canvas, "title", "CAR STAGES", place, 110).bold = true;
    ui::label(canvas, "subtitle", "Twenty stages. One car. Mind the fuel.",
              {{0.5f, 0}, {1000, 44}, {0, 275}}, 30, {0.10f, 0.18f, 0.30f, 1});
    addSceneLink(
        menu::smallButton(canvas, "btn_home", "MENU", {{0, 0}, {170, 60}, {110, 50}}, click),
        game::scenes::kMainMenuName);
}

} // namespace

void buildCarTitle(engine::Scene& scene) {
    addAdHolders(scene);
    menu::addCamera(scene);
    engine::AudioSource& click = menu::addButtonSound(scene);
    addBackdrop(scene, click);

    Object& title = scene.createObject("mainMenu");
    auto& music = title.addComponent<engine::AudioSource>();
    music.clip = assets::menuMusic();
    music.loop = true;
    music.volume = 0.6f;
    auto& gui = title.addComponent<game::mainMenuScript>();
    gui.cobaltrush = pictureStyle(assets::crossPromotionPicture());
    gui.startStyle = pictureStyle(assets::startButtonPicture());
    gui.sound = assets::soundOnPicture();
    gui.soundmute = assets::soundMutePicture();
    // Uses `gui.sound`, so it has to come after the line that sets it, as `next.click` does with
    // `gui.button`.
    gui.soundStyle = pictureStyle(gui.sound);
    gui.button = assets::buttonClick();

    auto& next = title.addComponent<StartOpensStageBoard>();
    next.titleSound = &music;
    next.click = gui.button;
    menu::addAdController(scene, "adController");
}

} // namespace content
