/*
 * Builds the pieces the menu screens are put together from, as free functions that add objects to
 * a scene or canvas. Painted shapes go through paint, which lets clicks pass, while both button
 * styles go through clickOn, so the source from addButtonSound has to exist before the first
 * button. Later siblings are drawn over earlier ones, so a screen adds the street first, then its
 * content, and the loading panel last.
 */
#include <content/assets/SynthClips.h>
#include <content/scenes/MenuParts.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <game/ads/AdsController.h>
#include <game/data/Tags.h>
#include <game/menus/LoadingPanel.h>

namespace content::menu {

using engine::Object;
using engine::Vec2;
using engine::Vec4;
using ui::Box;

namespace {

const Vec4 kSky{0.50f, 0.74f, 0.93f, 1};
const Vec4 kHillNear{0.36f, 0.62f, 0.32f, 1};
const Vec4 kHillFar{0.45f, 0.70f, 0.40f, 1};
const Vec4 kRoad{0.24f, 0.25f, 0.28f, 1};
const Vec4 kKerb{0.78f, 0.78f, 0.74f, 1};
const Vec4 kLine{0.96f, 0.96f, 0.92f, 1};
const Vec4 kBusBody{0.98f, 0.76f, 0.16f, 1};
const Vec4 kBusStripe{0.86f, 0.36f, 0.12f, 1};
const Vec4 kGlass{0.72f, 0.88f, 0.98f, 1};
const Vec4 kTyre{0.12f, 0.12f, 0.14f, 1};
const Vec4 kHub{0.70f, 0.72f, 0.76f, 1};
const Vec4 kSmallButton{0.12f, 0.16f, 0.26f, 0.92f};
const Vec4 kCard{0.08f, 0.12f, 0.22f, 0.6f};

// A painted shape that lets clicks through to whatever is under it.
Object& paint(Object& parent, std::string name, const Box& box, Vec4 colour, float radius = 0) {
    Object& o = ui::panel(parent, std::move(name), box, colour, radius);
    o.getComponent<engine::Image>()->raycastTarget = false;
    return o;
}

// The parts are placed within the bus's own 330 by 130 box, so moving that box moves the whole
// bus. The body goes in first because the stripe, windows and wheels have to be drawn over it.
void addBus(Object& street) {
    // Standing at the kerb on the left, facing right.
    Object& bus = ui::element(street, "bus", {{0, 1}, {330, 130}, {290, -120}});
    paint(bus, "body", {{0.5f, 0.5f}, {330, 110}, {0, -5}}, kBusBody, 22);
    paint(bus, "stripe", {{0.5f, 0.5f}, {330, 14}, {0, 28}}, kBusStripe, 0);
    // The 56-wide windows sit 62 apart, which leaves gaps of 6. Their centres run 48, 110, 172 and
    // 234, so the last ends at 262, short of the door, which starts at 330 - 34 - 22 = 274.
    for (int i = 0; i < 4; ++i)
        paint(bus, "window", {{0, 0.5f}, {56, 40}, {48 + 62.0f * static_cast<float>(i), -22}},
              kGlass, 8);
    paint(bus, "door", {{1, 0.5f}, {44, 78}, {-34, 2}}, kGlass, 6);
    // A corner radius of half the side makes each square a circle: 26 for the 52-wide tyre, 10 for
    // the 20-wide hub. Change size and radius together.
    for (float x : {-100.0f, 100.0f}) {
        paint(bus, "tyre", {{0.5f, 1}, {52, 52}, {x, -12}}, kTyre, 26);
        paint(bus, "hub", {{0.5f, 1}, {20, 20}, {x, -12}}, kHub, 10);
    }
}

} // namespace

void addCamera(engine::Scene& scene) {
    Object& cam = scene.createObject("MainCamera");
    cam.setTag(std::string(game::tags::kMainCamera));
    cam.addComponent<engine::Camera>().backgroundColor = kSky;
}

void addStreet(Object& canvas, bool withBus) {
    Object& street = ui::element(canvas, "street", Box::fill());
    // Round hills, most of each below the road.
    paint(street, "hillFar", {{0.78f, 1}, {1100, 1100}, {0, 250}}, kHillFar, 550);
    // With radius 600 and its centre 360 below the screen's bottom edge, this hill rises 240 above
    // that edge; the far one rises 550 - 250 = 300, so it stands taller behind.
    paint(street, "hillNear", {{0.15f, 1}, {1200, 1200}, {0, 360}}, kHillNear, 600);
    // The road runs across the whole screen, however wide, its lines spread along it.
    paint(street, "kerb", {}, kKerb)
        .getComponent<engine::UIRect>()
        ->stretch({0, 1}, {1, 1}, {0, -102}, {0, -90});
    // The road fills the bottom 90 units and the kerb the 12 above it. They meet at -90, so that
    // number has to change in both.
    paint(street, "road", {}, kRoad)
        .getComponent<engine::UIRect>()
        ->stretch({0, 1}, {1, 1}, {0, -90}, {0, 0});
    // Each line is anchored at a fraction of the width, from 0.5 / 8 = 0.0625 to 7.5 / 8 = 0.9375,
    // so the spacing grows with the screen while the lines stay 90 long.
    for (int i = 0; i < 8; ++i)
        paint(street, "roadLine", {{(0.5f + static_cast<float>(i)) / 8, 1}, {90, 8}, {0, -40}},
              kLine, 4);
    if (withBus) addBus(street);
}

// Add the card before the buttons meant to sit on it, or it is drawn over them.
Object& addCard(Object& parent, std::string name, const Box& box) {
    return paint(parent, std::move(name), box, kCard, 28);
}

engine::AudioSource& addButtonSound(engine::Scene& scene) {
    auto& source = scene.createObject("buttonSound").addComponent<engine::AudioSource>();
    source.clip = assets::buttonClick();
    return source;
}

engine::AudioSource& addMusic(engine::Scene& scene, std::string name, bool playAtOnce) {
    auto& source = scene.createObject(std::move(name)).addComponent<engine::AudioSource>();
    source.clip = assets::menuMusic();
    source.loop = true;
    source.volume = 0.6f;
    source.playOnAwake = playAtOnce;
    return source;
}

namespace {

void clickOn(engine::Button& button, engine::AudioSource& sound) {
    // The handler tests its reference on each press, so a button whose source is gone stays
    // silent. It names the clip itself and does not depend on the one set on the source.
    button.onClick.bind(
        [source = engine::Ref<engine::AudioSource>(sound)](Object&) {
            if (source) source->playOneShot(assets::buttonClick());
        },
        "click sound");
}

} // namespace

engine::Button& bigButton(Object& parent, std::string name, std::string caption, const Box& box,
                          engine::AudioSource& sound) {
    engine::Button& b = ui::button(parent, std::move(name), std::move(caption), box);
    b.gameObject().getComponent<engine::Image>()->cornerRadius = 22;
    clickOn(b, sound);
    return b;
}

engine::Button& smallButton(Object& parent, std::string name, std::string caption, const Box& box,
                            engine::AudioSource& sound) {
    engine::Button& b = ui::button(parent, std::move(name), std::move(caption), box);
    b.gameObject().getComponent<engine::Image>()->color = kSmallButton;
    // The caption is restyled only if the button has one; a button without a text child still gets
    // its colour and sound.
    if (auto* label = b.gameObject().getComponentInChildren<engine::Text>(true)) {
        label->color = ui::palette::kText;
        label->fontSize = 24;
    }
    clickOn(b, sound);
    return b;
}

Object& addLoadingPanel(Object& canvas, Object& covered) {
    // The panel hangs on the canvas and not inside `covered`, since hiding `covered` would
    // otherwise hide the panel along with it.
    Object& o = ui::panel(canvas, "loadingPanel", Box::fill(), ui::palette::kPanel, 0);
    ui::label(o, "loadingTitle", "LOADING", {{0.5f, 0.5f}, {600, 80}, {0, -70}}, 56).bold = true;
    Object& bar = ui::element(o, "loadingslider", {{0.5f, 0.5f}, {640, 34}, {0, 20}});
    auto& slider = bar.addComponent<engine::Slider>();
    slider.backgroundColor = Vec4(0.22f, 0.25f, 0.32f, 1);
    slider.fillColor = ui::palette::kButton;
    ui::label(o, "loadingHint", "Getting the bus ready...", {{0.5f, 0.5f}, {700, 40}, {0, 90}}, 26,
              ui::palette::kCaption);

    auto& panel = o.addComponent<game::LoadingPanel>();
    panel.loadingslider = &slider;
    panel.levelPanel = &covered;
    // Switched off only after the slider and the covered object are wired, so the panel is
    // complete whenever it is first shown.
    o.setActive(false);
    return o;
}

Object& addAdController(engine::Scene& scene, std::string name) {
    Object& o = scene.createObject(std::move(name));
    o.setTag(std::string(game::tags::kAdManager));
    o.addComponent<game::AdsController>();
    return o;
}

} // namespace content::menu
