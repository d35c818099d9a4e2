#pragma once
// Small bus-level scenes for the tests of stops, the guide arrow, passengers and the props. A
// test describes its scene with the builders below; the scene then loads the way a level scene
// does (every object created, then all awoken) and runs as after the tap to start.
//
// The bus here is a plain body without wheels or gravity, so a test decides its speed exactly:
// standing still reads 0 km/h, and `Cruise` holds any velocity it is given. It carries the
// names and tags of the game's bus: "Bus 2" tagged "Player" with a bumper on the root, a body
// collider tagged "carbody" and a chassis tagged "PlyerBus".

#include "GameFixture.h"

#include <engine/anim/Animation.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <engine/render/ParticleEmitter.h>
#include <engine/ui/Canvas.h>
#include <game/bus/BusCollisions.h>
#include <game/bus/BusFalldown.h>
#include <game/bus/ByeByePDs.h>
#include <game/bus/CharacterMove.h>
#include <game/bus/CivilionDes.h>
#include <game/bus/CoinController.h>
#include <game/bus/CoinHandler.h>
#include <game/bus/ExplosiveScript.h>
#include <game/bus/MOveCivi.h>
#include <game/bus/PickPoint.h>
#include <game/bus/PickupSounds.h>
#include <game/bus/PlayerAI.h>
#include <packages/vehicle/CarController.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace gametest {

using engine::Object;
using engine::Scene;
using engine::Vec3;

// Holds its body at a velocity, every physics step.
class Cruise : public engine::Behaviour {
public:
    Vec3 velocity{0}; // metres per second

    void fixedUpdate() override {
        if (auto* body = gameObject().getComponent<engine::Rigidbody>())
            body->setVelocity(velocity);
    }
};

inline engine::BoxCollider& addBox(Object& o, const Vec3& size, bool trigger = false) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// The level manager with its texts, the panels and the canvas its routines show and enable, the
// object the pick-up sound plays on and the scene's pickup sound player.
inline void addLevelParts(Scene& s) {
    auto& manager = s.createObject("GamemangerScript").addComponent<game::GamemangerScript>();
    for (auto [name, field] : {std::pair{"gameoverPanel", &manager.gameoverPanel},
                               std::pair{"levelCompletePanel", &manager.levelCompletePanel}}) {
        Object& panel = s.createObject(name);
        panel.setActive(false);
        *field = &panel;
    }
    s.createObject("canvas").addComponent<engine::Canvas>();
    for (auto [name, field] :
         {std::pair{"carhealthText", &manager.carhealthText},
          std::pair{"pickPoints", &manager.pickPoints}, std::pair{"timer", &manager.timer}})
        *field = &s.createObject(name).addComponent<engine::Text>();

    auto& stopSound = s.createObject("pickpointAudio").addComponent<engine::AudioSource>();
    stopSound.clip = std::make_shared<engine::AudioClip>("stopChime", 1.0f);

    Object& sounds = s.createObject("PickupSounds");
    sounds.addComponent<engine::AudioSource>();
    auto& player = sounds.addComponent<game::PickupSounds>();
    player.pickupClip = std::make_shared<engine::AudioClip>("pickup", 1.0f);
    player.explosionClip = std::make_shared<engine::AudioClip>("explosion", 1.0f);
}

struct BusShape {
    std::string bodyTag = "carbody";
    std::string chassisTag = "PlyerBus";
    // A second collider tagged "carbody", the roof, on top of the body.
    bool roof = false;
};

// Heading +z with its root at `at`; the body reaches from y 0.75 to 3.25 above it.
inline Object& addBus(Scene& s, const Vec3& at, const BusShape& shape = {}) {
    Object& bus = s.createObject("Bus 2");
    bus.setTag("Player");
    bus.transform().setPosition(at);
    auto& body = bus.addComponent<engine::Rigidbody>();
    body.mass = 10000;
    body.useGravity = false;
    body.angularDrag = 0;
    bus.addComponent<vehicle::CarController>();
    bus.addComponent<Cruise>();
    addBox(bus, {2.5f, 0.3f, 0.2f}).center = Vec3(0, 0.85f, 5.6f); // front bumper

    Object& shell = s.createObject("body", &bus);
    shell.setTag(shape.bodyTag);
    shell.transform().setLocalPosition({0, 2.0f, 0});
    addBox(shell, {2.6f, 2.5f, 11});
    if (shape.roof) {
        Object& roof = s.createObject("roof", &bus);
        roof.setTag("carbody");
        roof.transform().setLocalPosition({0, 3.5f, 0});
        addBox(roof, {2.4f, 0.5f, 10});
    }
    Object& chassis = s.createObject("chassis", &bus);
    chassis.setTag(shape.chassisTag);
    chassis.transform().setLocalPosition({0, 0.55f, 0});
    addBox(chassis, {2.3f, 0.4f, 10.4f});
    return bus;
}

// A waiting passenger with its idle and walk clips and a boarding trigger around it.
inline Object& addPassenger(Scene& s, std::string name, const Vec3& at) {
    Object& person = s.createObject(std::move(name));
    person.transform().setPosition(at);
    auto& anim = person.addComponent<engine::Animation>();
    for (const char* clip : {"idle", "walk"})
        anim.addClip({clip, 1.0f, engine::WrapMode::Loop, 0, {}});
    person.addComponent<game::MOveCivi>();
    person.addComponent<game::CivilionDes>();
    auto& trigger = person.addComponent<engine::SphereCollider>();
    trigger.radius = 0.4f;
    trigger.isTrigger = true;
    return person;
}

// A stop's zone, 12 m across and 24 m along the road, reaching 6 m up from `at`.
inline Object& addStop(Scene& s, std::string name, std::string tag, const Vec3& at,
                       std::initializer_list<Object*> passengers = {}) {
    Object& stop = s.createObject(std::move(name));
    stop.setTag(std::move(tag));
    stop.transform().setPosition(at);
    addBox(stop, {12, 6, 24}, true).center = Vec3(0, 3, 0);
    auto& point = stop.addComponent<game::PickPoint>();
    for (Object* p : passengers)
        point.civ.emplace_back(p);
    return stop;
}

class BusLevelTest : public GameTest {
protected:
    static constexpr int kSceneIndex = 90;

    // Loads the scene made of the level parts and what `build` adds, runs as after the tap to
    // start, and plays its first frame.
    void play(std::function<void(Scene&)> build) {
        e.registerScene(kSceneIndex, "busFixture", [build](Scene& s) {
            addLevelParts(s);
            build(s);
        });
        ASSERT_TRUE(e.loadSceneNow(kSceneIndex));
        engine::Time::setTimeScale(1);
        frames(1);
    }

    // Runs frames until `done` holds, at most `limit` seconds of frames; whether it held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * kFramesPerSecond); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    vehicle::CarController& car() const {
        auto* c = e.findObjectOfType<vehicle::CarController>();
        if (!c) throw std::logic_error("no bus in the scene");
        return *c;
    }
    Object& bus() const { return car().gameObject(); }
    void cruise(const Vec3& velocity) {
        object("Bus 2")->getComponent<Cruise>()->velocity = velocity;
    }
    // Teleports the bus, at rest, to stand with its root at `at`.
    void placeBus(const Vec3& at) {
        bus().getComponent<engine::Rigidbody>()->placeAt(at, engine::math::identity());
    }
    bool exists(std::string_view name) const { return object(name) != nullptr; }
};

} // namespace gametest
