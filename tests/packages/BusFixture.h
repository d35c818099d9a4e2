#pragma once
// A bus-sized vehicle on flat ground for the vehicle package's tests: ten tonnes on four wheel
// colliders with the car controller on its root, and, when a test wants them, the on-screen
// controls on a canvas of 1280 by 720 with a button of the game's HUD beside them. The player
// reaches it the way the window does: keys, fingers and the mouse fed to the engine's input.

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UIRect.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/GlobalSettings.h>
#include <packages/vehicle/MobileControls.h>

#include <gtest/gtest.h>

namespace bustest {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

inline constexpr double kFrame = 1.0 / 60;

struct Bus {
    Object* root = nullptr;
    engine::Rigidbody* body = nullptr;
    vehicle::CarController* car = nullptr;

    float kmh() const { return glm::length(body->velocity()) * 3.6f; }
    Vec3 position() const { return root->transform().position(); }
    float heading() const { return root->transform().eulerAngles().y; }
};

class BusTest : public ::testing::Test {
protected:
    BusTest() {
        vehicle::GlobalSettings::setBehaviourPreset(vehicle::BehaviourPreset::Simulator);
        scene = &e.createScene("flat");
        Object& ground = scene->createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = Vec3(4000, 1, 4000);
    }
    ~BusTest() override {
        vehicle::GlobalSettings::setBehaviourPreset(vehicle::BehaviourPreset::Simulator);
    }

    // Standing on its wheels at `at`, heading +z; the wheels ahead steer, those behind drive.
    Bus makeBus(const Vec3& at = Vec3(0)) {
        Bus bus;
        bus.root = &scene->createObject("Bus 2");
        bus.root->transform().setPosition(at);
        auto& shell = bus.root->addComponent<engine::BoxCollider>();
        shell.size = Vec3(2.6f, 2.6f, 11);
        shell.center = Vec3(0, 2.0f, 0);
        bus.body = &bus.root->addComponent<engine::Rigidbody>();
        bus.body->mass = 10000;
        bus.body->setCenterOfMass({0, 0.9f, 0.15f});
        for (Vec3 mount : {Vec3(-1.12f, 0.6f, 3.6f), Vec3(1.12f, 0.6f, 3.6f),
                           Vec3(-1.12f, 0.6f, -3.3f), Vec3(1.12f, 0.6f, -3.3f)}) {
            Object& w = scene->createObject("wheel", bus.root);
            w.transform().setLocalPosition(mount);
            auto& wheel = w.addComponent<engine::WheelCollider>();
            wheel.radius = 0.5f;
            wheel.mass = 150;
            wheel.suspensionDistance = 0.2f;
            wheel.suspensionSpring.spring = 170000;
            wheel.suspensionSpring.damper = 16000;
        }
        bus.car = &bus.root->addComponent<vehicle::CarController>();
        return bus;
    }

    struct Controls {
        vehicle::MobileControls* controls = nullptr;
        Object *wheel = nullptr, *left = nullptr, *right = nullptr;
        Object *gas = nullptr, *brake = nullptr, *hudButton = nullptr;
        int hudClicks = 0;
    };

    // The controls where the game's HUD has them: the wheel (or the buttons) bottom left, the
    // pedals bottom right, a button of the HUD top right.
    Controls& makeControls(int layout) {
        engine::Prefs::setInt(kLayoutKey, layout);
        Object& canvas = scene->createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::UIRect>().fill();
        Object& o = element(canvas, "MobileControls", Vec2(0.5f), Vec2(0));
        o.getComponent<engine::UIRect>()->fill();
        auto& c = o.addComponent<vehicle::MobileControls>();
        c.viewModeKey = kLayoutKey;
        m_controls.controls = &c;
        c.steeringWheel = m_controls.wheel =
            &element(o, "steeringWheel", {0, 1}, {200, 200}, {150, -140});
        c.steeringWheelMark = &element(*m_controls.wheel, "mark", {0.5f, 0.5f}, {34, 34}, {0, -75});
        c.leftButton = m_controls.left = &element(o, "leftButton", {0, 1}, {130, 130}, {110, -100});
        c.rightButton = m_controls.right =
            &element(o, "rightButton", {0, 1}, {130, 130}, {270, -100});
        c.gasPedal = m_controls.gas = &element(o, "gasPedal", {1, 1}, {120, 200}, {-90, -130});
        c.brakePedal = m_controls.brake =
            &element(o, "brakePedal", {1, 1}, {120, 150}, {-230, -105});
        m_controls.hudButton = &element(canvas, "btn_pause", {1, 0}, {110, 64}, {-75, 45});
        m_controls.hudButton->addComponent<engine::Button>().onClick.bind(
            [this](Object&) { ++m_controls.hudClicks; });
        return m_controls;
    }

    static Object& element(Object& parent, std::string name, Vec2 anchor, Vec2 size,
                           Vec2 offset = Vec2(0)) {
        Object& o = parent.scene().createObject(std::move(name), &parent);
        o.addComponent<engine::UIRect>().place(anchor, size, offset);
        o.addComponent<engine::Image>();
        return o;
    }

    // Where an element's centre is on the screen, in touch pixels (origin bottom left).
    Vec2 touchPoint(const Object& element, Vec2 fromCentre = Vec2(0)) const {
        const engine::Rect r = element.getComponent<engine::UIRect>()->screenRect();
        const Vec2 gui = r.center() + Vec2(fromCentre.x, -fromCentre.y);
        return {gui.x, static_cast<float>(e.input().screenHeight()) - gui.y};
    }

    void key(engine::Key k, bool down) { e.input().key(k, down); }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i)
            e.step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step(kFrame);
    }

    static constexpr const char* kLayoutKey = "layout";
    engine::Engine e;
    engine::Scene* scene = nullptr;

private:
    Controls m_controls;
};

} // namespace bustest
