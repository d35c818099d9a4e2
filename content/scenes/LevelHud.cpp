#include <content/car/DrivingRig.h>
#include <content/flow/SceneLink.h>
#include <content/scenes/LevelHud.h>
#include <content/ui/UiBuilder.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/Commands.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>
#include <packages/vehicle/MobileControls.h>

#include <initializer_list>
#include <utility>

namespace content {

using engine::Object;
using engine::Vec2;
using game::GamemangerScript;
using ui::Box;

namespace {

// A button named after its command, as every button of the level is.
engine::Button& commandButton(Object& parent, GamemangerScript& manager, std::string_view command,
                              std::string caption, const Box& box) {
    engine::Button& b = ui::button(parent, "btn_" + std::string(command), std::move(caption), box);
    b.onClick.bind(manager, &GamemangerScript::OnMyClick, std::string(command));
    return b;
}

// A value with its caption above it, in the bar along the top of the screen.
engine::Text& hudValue(Object& bar, std::string name, std::string caption, float x, float anchorX) {
    ui::label(bar, name + "Caption", std::move(caption), {{anchorX, 0}, {220, 26}, {x, 22}}, 20,
              ui::palette::kCaption);
    engine::Text& t = ui::label(bar, std::move(name), "", {{anchorX, 0}, {220, 48}, {x, 58}}, 40);
    t.bold = true;
    return t;
}

// A centred panel with a title and its buttons in a column, hidden until the run needs it.
Object& commandPanel(Object& canvas, GamemangerScript& manager, std::string name, std::string title,
                     std::initializer_list<std::pair<std::string_view, std::string>> buttons) {
    const float height = 170 + 90 * static_cast<float>(buttons.size());
    Object& p =
        ui::panel(canvas, std::move(name), {{0.5f, 0.5f}, {560, height}}, ui::palette::kPanel);
    ui::label(p, "title", std::move(title), {{0.5f, 0}, {500, 70}, {0, 70}}, 48).bold = true;
    float y = 160;
    for (auto& [command, caption] : buttons) {
        commandButton(p, manager, command, caption, {{0.5f, 0}, {360, 70}, {0, y}});
        y += 90;
    }
    p.setActive(false);
    return p;
}

void buildMobileControls(Object& canvas) {
    Object& o = ui::element(canvas, "MobileControls", Box::fill());
    auto& controls = o.addComponent<vehicle::MobileControls>();
    controls.viewModeKey = std::string(game::keys::kCheck);
    Object& dashboard = ui::panel(o, "dashboard", {{0.5f, 1}, {700, 150}, {0, -75}},
                                  engine::Vec4(0.12f, 0.12f, 0.14f, 0.85f), 40);
    dashboard.getComponent<engine::Image>()->raycastTarget = false;
    controls.dashboard = &dashboard;
    Object& wheel = ui::panel(o, "steeringWheel", {{0, 1}, {200, 200}, {150, -140}},
                              engine::Vec4(0.2f, 0.2f, 0.22f, 0.9f), 100);
    controls.steeringWheel = &wheel;
    // The top of the rim, so the player sees how far the wheel is turned.
    controls.steeringWheelMark =
        &ui::panel(wheel, "steeringWheelMark", {{0.5f, 0.5f}, {34, 34}, {0, -75}},
                   engine::Vec4(0.98f, 0.76f, 0.16f, 1), 17);
    controls.leftButton = &ui::panel(o, "leftButton", {{0, 1}, {130, 130}, {110, -100}},
                                     engine::Vec4(1, 1, 1, 0.35f), 65);
    controls.rightButton = &ui::panel(o, "rightButton", {{0, 1}, {130, 130}, {270, -100}},
                                      engine::Vec4(1, 1, 1, 0.35f), 65);
    // The pedals in the bottom right corner, clear of the buttons at the top.
    controls.gasPedal = &ui::panel(o, "gasPedal", {{1, 1}, {120, 200}, {-90, -130}},
                                   engine::Vec4(0.35f, 0.75f, 0.35f, 0.6f), 20);
    controls.brakePedal = &ui::panel(o, "brakePedal", {{1, 1}, {120, 150}, {-230, -105}},
                                     engine::Vec4(0.85f, 0.30f, 0.25f, 0.6f), 20);
}

// The bus's own heads-up bar, pause and view buttons and on-screen controls.
void buildBusControls(Object& canvas, GamemangerScript& manager) {
    namespace cmd = game::commands;
    Object& bar =
        ui::panel(canvas, "hudBar", {{0.5f, 0}, {1280, 90}, {0, 45}}, ui::palette::kHudBar, 0);
    bar.getComponent<engine::Image>()->raycastTarget = false;
    manager.carhealthText = &hudValue(bar, "carhealthText", "HEALTH", 140, 0);
    manager.pickPoints = &hudValue(bar, "pickPoints", "PASSENGERS", 0, 0.5f);
    manager.timer = &hudValue(bar, "timer", "FUEL", -330, 1);
    commandButton(canvas, manager, cmd::kPause, "PAUSE", {{1, 0}, {110, 64}, {-75, 45}});
    commandButton(canvas, manager, cmd::kChangeView, "VIEW", {{1, 0}, {110, 64}, {-75, 130}});

    buildMobileControls(canvas);

    manager.pausePanel = &commandPanel(
        canvas, manager, "pausePanel", "Paused",
        {{cmd::kResume, "Resume"}, {cmd::kRetry, "Retry"}, {cmd::kMain, "Main menu"}});
    manager.gameoverPanel = &commandPanel(canvas, manager, "gameoverPanel", "Game over",
                                          {{cmd::kRetry, "Retry"}, {cmd::kMain, "Main menu"}});
}

void buildPanels(Object& canvas, GamemangerScript& manager) {
    namespace cmd = game::commands;
    if (drivingRig() == DrivingRig::Bus) {
        manager.levelCompletePanel = &commandPanel(
            canvas, manager, "levelCompletePanel", "Level complete",
            {{cmd::kNext, "Next"}, {cmd::kRetry, "Retry"}, {cmd::kMain, "Main menu"}});
    } else {
        // A stage leads back to the stage board rather than to the bus's level selection.
        Object& panel = commandPanel(canvas, manager, "levelCompletePanel", "Stage complete",
                                     {{cmd::kRetry, "Replay"}, {cmd::kMain, "Main menu"}});
        // One row taller, for the way back to the board under the two commands.
        panel.getComponent<engine::UIRect>()->place({0.5f, 0.5f}, {560, 440});
        addSceneLink(ui::button(panel, "btn_stages", "Stages", {{0.5f, 0}, {360, 70}, {0, 340}}),
                     game::scenes::kStageBoardName);
        manager.levelCompletePanel = &panel;
    }

    // On top of everything until the player taps.
    Object& overlay = ui::panel(canvas, "taptoStart", Box::fill(), ui::palette::kOverlay, 0);
    commandButton(overlay, manager, cmd::kTapToStart, "Tap to start", {{0.5f, 0.5f}, {440, 120}});
    manager.taptoStart = &overlay;
}

} // namespace

void buildLevelHud(engine::Scene& scene, GamemangerScript& manager) {
    Object& canvas = ui::canvas(scene);
    // The car brings its own controls, fuel gauge and pause (the back key); the level manager
    // keeps its panels and the tap to start.
    if (drivingRig() == DrivingRig::Bus) buildBusControls(canvas, manager);
    buildPanels(canvas, manager);
}

} // namespace content
