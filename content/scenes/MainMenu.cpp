#include <content/flow/SceneLink.h>
#include <content/scenes/AdHolders.h>
#include <content/scenes/MainMenu.h>
#include <content/scenes/MenuParts.h>
#include <game/data/Commands.h>
#include <game/data/Scenes.h>
#include <game/menus/MainGUI.h>

namespace content {

using engine::Object;
using ui::Box;

namespace {

// The title with a soft shadow under it.
void addTitle(Object& parent) {
    const Box place{{0.5f, 0}, {1000, 130}, {0, 170}};
    Box shadow = place;
    shadow.offset += engine::Vec2(5, 6);
    ui::label(parent, "titleShadow", "BUSLINE", shadow, 120, {0.10f, 0.20f, 0.36f, 0.55f}).bold =
        true;
    ui::label(parent, "title", "BUSLINE", place, 120).bold = true;
    ui::label(parent, "subtitle", "Pick up every passenger before the fuel runs out",
              {{0.5f, 0}, {1000, 44}, {0, 262}}, 30, {0.10f, 0.18f, 0.30f, 1});
}

} // namespace

void buildMainMenu(engine::Scene& scene) {
    namespace cmd = game::commands;
    // The holders are first made here and live on through every later scene.
    addAdHolders(scene);
    menu::addCamera(scene);
    menu::addMusic(scene, "menuMusic", true);
    engine::AudioSource& click = menu::addButtonSound(scene);

    auto& gui = scene.createObject("MainGUI").addComponent<game::MainGUI>();
    auto bind = [&gui](engine::Button& b, std::string_view command) {
        b.onClick.bind(gui, &game::MainGUI::OnMyClick, std::string(command));
        return &b.gameObject();
    };

    Object& canvas = ui::canvas(scene);
    menu::addStreet(canvas, true);
    Object& content = ui::element(canvas, "levelPanel", Box::fill());
    addTitle(content);
    bind(menu::bigButton(content, "btn_play", "PLAY", {{0.5f, 0}, {380, 112}, {0, 385}}, click),
         cmd::kPlay);

    const float row = 505;
    bind(menu::smallButton(content, "btn_moregames", "MORE GAMES",
                           {{0.5f, 0}, {230, 64}, {-260, row}}, click),
         cmd::kMoreGames);
    bind(menu::smallButton(content, "btn_setting", "SETTINGS", {{0.5f, 0}, {230, 64}, {0, row}},
                           click),
         cmd::kSetting);
    // One switch in two buttons at the same place; the menu shows the one that fits.
    const Box soundPlace{{0.5f, 0}, {230, 64}, {260, row}};
    gui.btnSoundOn = bind(menu::smallButton(content, "btnSoundOn", "SOUND: ON", soundPlace, click),
                          cmd::kSoundOn);
    gui.btnSoundoff = bind(
        menu::smallButton(content, "btnSoundoff", "SOUND: OFF", soundPlace, click), cmd::kSoundOff);
    gui.btnSoundoff->setActive(false);

    // The car stages are the game's second mode; their way in is the content's own, beside the
    // main menu's commands.
    addSceneLink(menu::smallButton(content, "btn_carstages", "CAR STAGES",
                                   {{0.5f, 0}, {300, 64}, {0, row + 84}}, click),
                 game::scenes::kCarTitleName);

    gui.loadingPanel = &menu::addLoadingPanel(canvas, content);
}

} // namespace content
