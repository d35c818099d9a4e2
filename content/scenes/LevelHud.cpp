#include <content/assets/BusControlPictures.h>
#include <content/car/DrivingRig.h>
#include <content/flow/SceneLink.h>
#include <content/scenes/LevelHud.h>
#include <content/ui/HeldLook.h>
#include <content/ui/SpeedReadout.h>
#include <content/ui/UiBuilder.h>
#include <game/bus/GamemangerScript.h>
#include <game/data/Commands.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>
#include <packages/vehicle/MobileControls.h>

#include <initializer_list>
#include <utility>
#include <vector>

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

// A value with its caption above it, in a third of the bar along the top (`third` 0, 1 or 2),
// so the three keep apart however wide the screen is.
engine::Text& hudValue(Object& bar, std::string name, std::string caption, int third) {
    const Vec2 anchor{(1.0f + 2.0f * static_cast<float>(third)) / 6.0f, 0};
    ui::label(bar, name + "Caption", std::move(caption), {anchor, {170, 24}, {0, 16}}, 19,
              ui::palette::kCaption);
    engine::Text& t = ui::label(bar, std::move(name), "", {anchor, {170, 44}, {0, 51}}, 36);
    t.bold = true;
    return t;
}

// The bus's speed and gear, under the bar at the left: shown in the chase view and from the
// driver's seat alike.
void buildSpeedReadout(Object& canvas) {
    Object& panel =
        ui::panel(canvas, "speedPanel", {{0, 0}, {280, 80}, {152, 136}}, ui::palette::kHudBar);
    panel.getComponent<engine::Image>()->raycastTarget = false;
    auto& readout = panel.addComponent<ui::SpeedReadout>();
    engine::Text& speed = ui::label(panel, "speedText", "0", {{0, 0.5f}, {110, 56}, {70, 0}}, 48);
    speed.bold = true;
    speed.alignment = engine::TextAlign::Right;
    readout.speedText = &speed;
    ui::label(panel, "speedUnit", "km/h", {{0, 0.5f}, {60, 30}, {160, 8}}, 22,
              ui::palette::kCaption)
        .alignment = engine::TextAlign::Left;
    Object& badge =
        ui::panel(panel, "gearBadge", {{0, 0.5f}, {64, 64}, {236, 0}}, ui::palette::kButton, 12);
    badge.getComponent<engine::Image>()->raycastTarget = false;
    ui::label(badge, "gearCaption", "GEAR", {{0.5f, 0}, {60, 18}, {0, 12}}, 15,
              ui::palette::kButtonText);
    engine::Text& gear = ui::label(badge, "gearText", "-", {{0.5f, 0.5f}, {60, 40}, {0, 9}}, 32,
                                   ui::palette::kButtonText);
    gear.bold = true;
    readout.gearText = &gear;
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

// A control of the mobile controls: a picture that shows itself held while it is pressed.
Object& control(Object& parent, std::string name, const Box& box, engine::TexturePtr rest,
                engine::TexturePtr held, std::vector<engine::Key> keys) {
    Object& o = ui::panel(parent, std::move(name), box, engine::Vec4(1), 0);
    ui::addHeldLook(o, std::move(rest), std::move(held), std::move(keys));
    return o;
}

void buildMobileControls(Object& canvas) {
    using engine::Key;
    Object& o = ui::element(canvas, "MobileControls", Box::fill());
    auto& controls = o.addComponent<vehicle::MobileControls>();
    controls.viewModeKey = std::string(game::keys::kCheck);
    // The dashboard of the driver's seat is the mount the steering wheel turns in, in the
    // bottom left corner: the cab's own wheel and speedometer in the middle stay in sight.
    Object& dashboard =
        ui::panel(o, "dashboard", {{0, 1}, {236, 236}, {130, -130}}, engine::Vec4(1), 118);
    auto& mount = *dashboard.getComponent<engine::Image>();
    mount.texture = assets::wheelMountPicture();
    mount.raycastTarget = false;
    controls.dashboard = &dashboard;
    Object& wheel =
        ui::panel(dashboard, "steeringWheel", {{0.5f, 0.5f}, {200, 200}}, engine::Vec4(1), 100);
    wheel.getComponent<engine::Image>()->texture = assets::busSteeringWheelPicture();
    controls.steeringWheel = &wheel;
    // The top of the rim, so the player sees how far the wheel is turned.
    controls.steeringWheelMark =
        &ui::panel(wheel, "steeringWheelMark", {{0.5f, 0.5f}, {34, 34}, {0, -75}},
                   engine::Vec4(0.98f, 0.76f, 0.16f, 1), 17);
    controls.leftButton = &control(o, "leftButton", {{0, 1}, {130, 130}, {110, -100}},
                                   assets::steerLeftPicture(false), assets::steerLeftPicture(true),
                                   {Key::Left, Key::A});
    controls.rightButton = &control(o, "rightButton", {{0, 1}, {130, 130}, {270, -100}},
                                    assets::steerRightPicture(false),
                                    assets::steerRightPicture(true), {Key::Right, Key::D});
    // The pedals in the bottom right corner, clear of the buttons at the top.
    controls.gasPedal = &control(o, "gasPedal", {{1, 1}, {120, 200}, {-90, -130}},
                                 assets::busGasPedalPicture(false),
                                 assets::busGasPedalPicture(true), {Key::Up, Key::W});
    controls.brakePedal = &control(o, "brakePedal", {{1, 1}, {120, 150}, {-230, -105}},
                                   assets::busBrakePedalPicture(false),
                                   assets::busBrakePedalPicture(true), {Key::Down, Key::S});
}

// The bus's own heads-up bar, pause and view buttons and on-screen controls.
void buildBusControls(Object& canvas, GamemangerScript& manager) {
    namespace cmd = game::commands;
    // The bar spans the screen's width but for the corner of the pause and view buttons.
    Object& bar = ui::panel(canvas, "hudBar", {}, ui::palette::kHudBar);
    bar.getComponent<engine::UIRect>()->stretch({0, 0}, {1, 0}, {12, 8}, {-152, 86});
    bar.getComponent<engine::Image>()->raycastTarget = false;
    manager.carhealthText = &hudValue(bar, "carhealthText", "HEALTH", 0);
    manager.pickPoints = &hudValue(bar, "pickPoints", "PASSENGERS", 1);
    manager.timer = &hudValue(bar, "timer", "FUEL", 2);
    commandButton(canvas, manager, cmd::kPause, "PAUSE", {{1, 0}, {116, 64}, {-76, 47}});
    commandButton(canvas, manager, cmd::kChangeView, "VIEW", {{1, 0}, {116, 64}, {-76, 132}});
    buildSpeedReadout(canvas);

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
