#include <content/assets/BusControlPictures.h>
#include <content/car/DrivingRig.h>
#include <content/flow/PageArrows.h>
#include <content/scenes/AdHolders.h>
#include <content/scenes/LevelSelection.h>
#include <content/scenes/MenuParts.h>
#include <engine/ui/Canvas.h>
#include <game/data/Commands.h>
#include <game/data/StoredValues.h>
#include <game/menus/LevelControl.h>
#include <game/menus/LevelManager.h>

#include <fmt/format.h>

namespace content {

using engine::Object;
using game::LevelManager;
using ui::Box;

namespace {

constexpr int kLevelsPerPage = 10;
constexpr int kColumns = 5;
const Box kPageBox{{0.5f, 0.5f}, {1000, 420}, {0, 40}};

// Levels first to first + 9 in a grid of five by two, each locked as the scene has every level
// button: the level manager opens those the player has reached. A locked button shows its
// padlock as its look while it is not interactable, so opening it takes the lock away.
Object& addPage(Object& parent, std::string name, int first, LevelManager& manager,
                engine::AudioSource& click) {
    Object& page = ui::element(parent, std::move(name), kPageBox);
    const engine::TexturePtr lock = assets::lockedLevelPicture();
    for (int i = 0; i < kLevelsPerPage; ++i) {
        const int level = first + i;
        const float x = 190.0f * static_cast<float>(i % kColumns - kColumns / 2);
        const float y = i < kColumns ? -95.0f : 75.0f;
        engine::Button& b =
            menu::bigButton(page, fmt::format("btn_{}", level), std::to_string(level),
                            {{0.5f, 0.5f}, {150, 140}, {x, y}}, click);
        b.onClick.bind(manager, &LevelManager::myOnClick, level);
        b.interactable = false;
        b.disabledTexture = lock;
        auto* label = b.gameObject().getComponentInChildren<engine::Text>(true);
        label->fontSize = 60;
        label->setEnabled(false);
        manager.levelButtons.emplace_back(&b.gameObject());
    }
    ui::label(page, page.name() + "Caption",
              fmt::format("LEVELS {} - {}", first, first + kLevelsPerPage - 1),
              {{0.5f, 1}, {600, 40}, {0, -28}}, 24, ui::palette::kCaption)
        .bold = true;
    return page;
}

} // namespace

void buildLevelSelection(engine::Scene& scene) {
    namespace cmd = game::commands;
    // Copies that give way at once: the holders of the main menu stay.
    addAdHolders(scene);
    // The levels chosen here are driven with the bus.
    addDrivingRigChoice(scene, DrivingRig::Bus);
    menu::addCamera(scene);
    engine::AudioSource& music = menu::addMusic(scene, "bgMusic", false);
    engine::AudioSource& click = menu::addButtonSound(scene);

    auto& manager = scene.createObject("LevelManager").addComponent<LevelManager>();
    manager.bgMusic = &music;
    // Before the ad controller: the controller's start, which hides the banner, comes last.
    auto& pages = scene.createObject("LevelControl").addComponent<game::LevelControl>();

    Object& canvas = ui::canvas(scene);
    // The grid, its arrows and the title take the whole reference screen: all of it stays on
    // narrow and very wide screens alike.
    canvas.getComponent<engine::Canvas>()->minimumSize = {1280, 720};
    menu::addStreet(canvas, false);
    Object& content = ui::element(canvas, "levelPanel", Box::fill());
    ui::label(content, "title", "CHOOSE A LEVEL", {{0.5f, 0}, {900, 90}, {0, 130}}, 64).bold = true;
    menu::addCard(content, "levelCard", kPageBox);
    pages.Panel1 = &addPage(content, "Panel1", game::values::kFirstLevel, manager, click);
    pages.Panel2 =
        &addPage(content, "Panel2", game::values::kFirstLevel + kLevelsPerPage, manager, click);

    // The page and home buttons are told apart by name when the click listener hands them over.
    pages.previousbutton =
        &menu::bigButton(content, "previousbutton", "<", {{0, 0.5f}, {100, 120}, {85, 10}}, click)
             .gameObject();
    engine::Button& next =
        menu::bigButton(content, "nextButton", ">", {{1, 0.5f}, {100, 120}, {-85, 10}}, click);
    pages.nextButton = &next.gameObject();
    auto& arrows = pages.gameObject().addComponent<PageArrows>();
    arrows.previousArrow = pages.previousbutton->getComponent<engine::Button>();
    arrows.nextArrow = &next;
    arrows.firstPage = pages.Panel1.get();
    arrows.secondPage = pages.Panel2.get();
    pages.homeButton =
        &menu::smallButton(content, "homeButton", "HOME", {{0, 0}, {160, 64}, {110, 55}}, click)
             .gameObject();
    menu::smallButton(content, "btn_101", "BACK", {{1, 0}, {160, 64}, {-110, 55}}, click)
        .onClick.bind(manager, &LevelManager::myOnClick, cmd::kBack);

    manager.loadingPanel = &menu::addLoadingPanel(canvas, content);
    pages.adController = &menu::addAdController(scene, "adController");
}

} // namespace content
