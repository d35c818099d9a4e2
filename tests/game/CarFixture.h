#pragma once
// A small car stage for the car's tests: flat ground, the car "Bus 2" (a box body with a rigid
// body, its looping engine sound and four visible wheel models in its own frame) and the
// steering wheel on an object of its own. Physics steps are driven one at a time: each frame
// lasts exactly one physics step of 0.02 s.

#include "GameFixture.h"

#include <content/assets/SynthClips.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <game/car/Direction1.h>
#include <game/car/jCar.h>

namespace gametest {

class CarTest : public GameTest {
protected:
    static constexpr float kStep = 0.02f;

    struct Options {
        bool ground = true;
        bool sound = true;
        bool gravity = true;
    };

    // The scene, not yet started: tests set the car's fields, then call steps().
    void makeStage(Options o) {
        e.input().setScreenSize(1280, 720);
        e.createScene("carstage");
        if (o.ground) {
            engine::Object& g = e.createObject("ground");
            g.transform().setPosition({0, -0.5f, 0});
            g.addComponent<engine::BoxCollider>().size = engine::Vec3(400, 1, 400);
        }
        body = &e.createObject("Bus 2");
        body->transform().setPosition({0, o.ground ? 0.45f : 20.0f, 0});
        auto& box = body->addComponent<engine::BoxCollider>();
        box.size = engine::Vec3(1.8f, 0.5f, 4.2f);
        box.center = engine::Vec3(0, 0.45f, 0);
        rb = &body->addComponent<engine::Rigidbody>();
        rb->mass = 1200;
        rb->useGravity = o.gravity;
        if (o.sound) {
            sound = &body->addComponent<engine::AudioSource>();
            sound->clip = content::assets::engineHum();
            sound->loop = true;
        }
        const char* names[4] = {"wheelFR", "wheelFL", "wheelBR", "wheelBL"};
        const engine::Vec3 corners[4] = {
            {0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            models[i] = &e.createObject(names[i], body);
            models[i]->transform().setLocalPosition(corners[i]);
        }
        steering = &e.createObject("direksiyon").addComponent<game::Direction1>();
        car = &body->addComponent<game::jCar>();
        car->wheelFR = models[0];
        car->wheelFL = models[1];
        car->wheelBR = models[2];
        car->wheelBL = models[3];
        car->direksiyon = steering;
        car->springs = 30000;
        car->shiftCentre = engine::Vec3(0, -0.45f, 0);
    }
    void makeStage() { makeStage(Options{}); }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            e.step(kStep);
    }
    void stepSeconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

    engine::WheelCollider& collider(int i) const { return *car->Wheels().at(i).col; }
    int wheelColliderObjects() const {
        int n = 0;
        for (engine::Transform* c : body->transform().children())
            n += c->gameObject().name() == "WheelCollider" ? 1 : 0;
        return n;
    }

    // A finger on the steering wheel's top moving round to its right: a quarter turn clockwise.
    void turnWheelQuarterRight() {
        const engine::Vec2 c = steering->WheelCenter();
        const float r = steering->WheelPosition().width * 0.4f;
        e.input().touch(7, engine::TouchPhase::Began, c + engine::Vec2(0, r));
        e.step(kStep);
        e.input().touch(7, engine::TouchPhase::Moved, c + engine::Vec2(r, 0));
        e.step(kStep);
    }

    engine::Object* body = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::Object* models[4] = {};
    game::Direction1* steering = nullptr;
    game::jCar* car = nullptr;
};

} // namespace gametest
