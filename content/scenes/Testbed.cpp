/*
 * Builds a small scene from code: a camera, a canvas whose buttons report to one TestbedPanel,
 * physics bodies and an animated barrier. Each button hands its own command word to OnMyClick,
 * which either counts, stores and shows a click or sets the game's time scale. The panel has to
 * exist before the buttons, because each one binds to it when it is made.
 */
#include <content/scenes/Testbed.h>
#include <engine/anim/Animation.h>
#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UIRect.h>

#include <fmt/format.h>

namespace content {

namespace {

using namespace engine;

// Counts clicks into its label and the stored "testbed.clicks"; freezes and runs the game.
class TestbedPanel : public Behaviour {
public:
    Ref<Text> label;
    int clicks = 0;
    // Sums the scaled frame time, so it stands still while the time scale is 0.
    float runTime = 0; // game time seen by update

    void start() override {
        // The stored count replaces the initial 0 before the label is first written, so counting
        // goes on from the value stored last.
        clicks = Prefs::getInt("testbed.clicks");
        show();
    }
    void update() override { runTime += Time::deltaTime(); }

    // Commands are matched by exact word; another word, such as "hidden" or "locked", changes
    // nothing.
    void OnMyClick(std::string command) {
        if (command == "add") {
            ++clicks;
            // Stored at every click: from 4, "add" makes 5, stores 5 and shows "clicks: 5".
            Prefs::setInt("testbed.clicks", clicks);
            Debug::logf("testbed clicks {}", clicks);
            show();
        } else if (command == "freeze") {
            Time::setTimeScale(0);
        } else if (command == "run") {
            Time::setTimeScale(1);
        }
    }

    void reflect(FieldVisitor& v) override {
        v("label", label);
        v("clicks", clicks);
        v("runTime", runTime);
    }

private:
    void show() {
        // Without a label the clicks are still counted and stored.
        if (label) label->text = fmt::format("clicks: {}", clicks);
    }
};

Object& uiObject(Scene& s, Object& parent, const char* name, Vec2 anchor, Vec2 size) {
    Object& o = s.createObject(name, &parent);
    o.addComponent<UIRect>().place(anchor, size);
    return o;
}

// The command serves three times: "add" names the object "btn_add", is the argument bound to the
// click and is the caption. The button is returned so that the caller can switch it off.
Button& button(Scene& s, Object& parent, TestbedPanel& panel, const char* command, Vec2 anchor) {
    Object& o = uiObject(s, parent, "", anchor, {220, 60});
    o.setName(std::string("btn_") + command);
    o.addComponent<Image>().color = Vec4(0.2f, 0.45f, 0.8f, 1);
    auto& b = o.addComponent<Button>();
    b.onClick.bind(panel, &TestbedPanel::OnMyClick, command);
    Object& caption = uiObject(s, o, "caption", {0.5f, 0.5f}, {220, 60});
    caption.addComponent<Text>().text = command;
    return b;
}

} // namespace

// Solid things to move around: the ground, a loose crate and a small four-wheeled cart.
void addPhysicsProps(Scene& s) {
    Object& ground = s.createObject("ground");
    // A box 1 high centred at -0.5 has its top at y = 0, the level the other props are placed
    // against.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};

    Object& crate = s.createObject("crate");
    // Half the crate's height, so it starts resting on the ground.
    crate.transform().setPosition({-4, 0.5f, 6});
    crate.addComponent<BoxCollider>().size = {1, 1, 1};
    crate.addComponent<Rigidbody>().mass = 20;

    Object& cart = s.createObject("cart");
    cart.transform().setPosition({4, 1, 6});
    cart.addComponent<BoxCollider>().size = {1.6f, 0.5f, 3};
    auto& body = cart.addComponent<Rigidbody>();
    body.mass = 400;
    // Four corners: 0.8 is half the cart's width of 1.6, and 1.2 lies inside its half length of
    // 1.5.
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.2f, 1.2f}) {
            Object& w = s.createObject("wheel", &cart);
            w.transform().setLocalPosition({x, -0.2f, z});
            auto& wheel = w.addComponent<WheelCollider>();
            wheel.radius = 0.3f;
            wheel.suspensionDistance = 0.2f;
        }
}

// A boom gate whose boom rises once, over a second of game time, when the scene starts.
void addBarrier(Scene& s) {
    Object& barrier = s.createObject("barrier");
    barrier.transform().setPosition({0, 0, 12});
    Object& boom = s.createObject("boom", &barrier);
    boom.transform().setLocalPosition({0, 1, 0});

    AnimationClip open;
    open.name = "open";
    open.length = 1;
    AnimationTrack raise;
    // Must equal the name of the child object, which is looked up when the clip starts.
    raise.path = "boom";
    // Halfway, at 0.5 s, the boom stands at about 40 degrees. With no position curve, the boom
    // keeps its height of 1.
    raise.rotation = {{0, math::euler(0, 0, 0)}, {1, math::euler(0, 0, 80)}};
    open.tracks.push_back(raise);
    // The first clip added is the default and plays on start; the component's Once mode then
    // leaves the boom at 80 degrees.
    barrier.addComponent<Animation>().addClip(open);
}

void buildTestbed(Scene& s) {
    Object& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 2, -8});

    Object& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<UIRect>().fill();

    // The panel fills the canvas, so the anchors below are fractions of the whole canvas.
    Object& panelObject = s.createObject("TestbedPanel", &canvas);
    panelObject.addComponent<UIRect>().fill();
    auto& panel = panelObject.addComponent<TestbedPanel>();

    Object& label = uiObject(s, panelObject, "label", {0.5f, 0.2f}, {400, 60});
    panel.label = &label.addComponent<Text>();

    button(s, panelObject, panel, "add", {0.5f, 0.4f});
    button(s, panelObject, panel, "freeze", {0.3f, 0.6f});
    button(s, panelObject, panel, "run", {0.7f, 0.6f});
    // Buttons a finger cannot press: one inactive, one not interactable.
    button(s, panelObject, panel, "hidden", {0.3f, 0.8f}).gameObject().setActive(false);
    button(s, panelObject, panel, "locked", {0.7f, 0.8f}).interactable = false;

    addPhysicsProps(s);
    addBarrier(s);
}

} // namespace content
