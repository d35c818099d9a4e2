#include <content/car/CarPanels.h>
#include <content/ui/UiBuilder.h>
#include <engine/physics/Physics.h>
#include <game/car/Timer.h>
#include <game/car/gameOver.h>
#include <packages/uitoolkit/UISlider.h>

namespace content::car {

using engine::Object;
using engine::Vec3;
using engine::Vec4;
using ui::Box;

namespace {

constexpr std::string_view kBusFallZone = "BusFalldown_1";
// Without it, the zone lies this far below the start and reaches this far every way.
constexpr float kZoneDepth = 30;
constexpr float kZoneReach = 20000;

// The level's zone under the land where a bus that leaves the roads falls.
const engine::BoxCollider* busFallZone(engine::Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->name() == kBusFallZone) return o->getComponent<engine::BoxCollider>();
    return nullptr;
}

uitoolkit::UISlider& buildFuelGauge(Object& canvas) {
    Object& frame =
        ui::panel(canvas, "fuelGauge", {{0, 0}, {360, 70}, {200, 50}}, Vec4(0, 0, 0, 0.45f), 14);
    ui::label(frame, "fuelCaption", "FUEL", {{0, 0.5f}, {80, 40}, {50, 0}}, 24).bold = true;
    Object& bar = ui::panel(frame, "fuelBar", {{0, 0.5f}, {250, 28}, {225, 0}},
                            Vec4(0.20f, 0.20f, 0.22f, 1), 8);
    Object& fill = ui::panel(bar, "fuelFill", Box::fill(), Vec4(0.98f, 0.76f, 0.16f, 1), 8);
    auto& slider = bar.addComponent<uitoolkit::UISlider>();
    slider.fill = fill.getComponent<engine::UIRect>();
    slider.setValue(1); // full until the gauge takes its first half unit
    return slider;
}

// A centred panel with a title and its buttons in a column, hidden by the panel's controller.
Object& buttonPanel(Object& canvas, std::string name, std::string title,
                    std::initializer_list<std::pair<const char*, const char*>> buttons,
                    std::vector<Object*>& made) {
    const float height = 170 + 90 * static_cast<float>(buttons.size());
    Object& p =
        ui::panel(canvas, std::move(name), {{0.5f, 0.5f}, {560, height}}, ui::palette::kPanel);
    ui::label(p, "title", std::move(title), {{0.5f, 0}, {500, 70}, {0, 70}}, 48).bold = true;
    float y = 160;
    for (auto [buttonName, caption] : buttons) {
        made.push_back(
            &ui::button(p, buttonName, caption, {{0.5f, 0}, {360, 70}, {0, y}}).gameObject());
        y += 90;
    }
    return p;
}

} // namespace

void buildCarPanels(engine::Scene& scene, game::jCar& car, Object& racePadel, Vec3 start) {
    Object& canvas = ui::canvas(scene, "carCanvas");
    auto& slider = buildFuelGauge(canvas);

    std::vector<Object*> failure, pause;
    Object& failurePanel =
        buttonPanel(canvas, "gameOverPanel", "Out of the race",
                    {{"replayButton", "Replay"}, {"homeButton", "Home"}}, failure);
    Object& pausePanel = buttonPanel(
        canvas, "pausePanel", "Paused",
        {{"resumeButton", "Resume"}, {"replayButton1", "Replay"}, {"homeButton1", "Home"}}, pause);

    auto& gauge = scene.createObject("fuelTimer").addComponent<game::Timer>();
    gauge.slider = &slider;
    gauge.gameOverPanel = &failurePanel;
    gauge.RacingPadel = &racePadel;

    Object& zone = scene.createObject("gameOver_1");
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // Where the level catches a falling bus, the car fails; a level without one gets a zone of
    // its own well under the start.
    if (const engine::BoxCollider* fall = busFallZone(scene)) {
        zone.transform().setPosition(fall->transform().position() + fall->center);
        box.size = fall->size;
    } else {
        zone.transform().setPosition(start - Vec3(0, kZoneDepth, 0));
        box.size = Vec3(2 * kZoneReach, 4, 2 * kZoneReach);
    }
    auto& panels = zone.addComponent<game::gameOver>();
    panels.gameOverPanel = &failurePanel;
    panels.pausePanel = &pausePanel;
    panels.replayButton = failure[0];
    panels.homeButton = failure[1];
    panels.resumeButton = pause[0];
    panels.replayButton1 = pause[1];
    panels.homeButton1 = pause[2];
    panels.RacePadel = &racePadel;
    panels.bus = &car;
}

} // namespace content::car
