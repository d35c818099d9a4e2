#include <content/assets/BusModel.h>
#include <content/assets/Materials.h>
#include <content/assets/Meshes.h>
#include <content/assets/RoadItems.h>
#include <content/assets/StreetProps.h>
#include <content/assets/SynthClips.h>
#include <content/scenes/BusDoor.h>
#include <content/scenes/BusTemplate.h>
#include <content/scenes/CoinBusLink.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <engine/render/MeshRenderer.h>
#include <game/bus/CoinController.h>
#include <game/bus/PlayerAI.h>
#include <game/data/ObjectNames.h>
#include <game/data/Tags.h>
#include <game/stage/finishScript.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/EngineSound.h>
#include <packages/vehicle/WheelVisual.h>

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

// A loaded city bus weighs about ten tonnes; its weight sits low, between the axles, so it
// leans in corners without tipping.
constexpr float kMass = 10000;
const Vec3 kCentreOfMass{0, 0.9f, 0.15f};

// The wheels, where the model has them (front/rear, left/right; y is the axle at rest).
constexpr float kWheelRadius = 0.5f;
constexpr float kTravel = 0.2f;
struct WheelPlace {
    const char* name;
    Vec3 axle;
    bool front;
};
constexpr WheelPlace kWheels[4] = {{"wheelCollider_FL", {-1.12f, kWheelRadius, 3.6f}, true},
                                   {"wheelCollider_FR", {1.12f, kWheelRadius, 3.6f}, true},
                                   {"wheelCollider_RL", {-1.12f, kWheelRadius, -3.3f}, false},
                                   {"wheelCollider_RR", {1.12f, kWheelRadius, -3.3f}, false}};

void addBox(Object& o, const Vec3& size, const Vec3& centre = Vec3(0)) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.center = centre;
}

// Springs that carry a quarter of the bus at about 1.3 bounces a second, damped so a bump
// settles in one rebound.
void tune(engine::WheelCollider& w) {
    w.radius = kWheelRadius;
    w.mass = 150;
    w.suspensionDistance = kTravel;
    w.suspensionSpring.spring = 170000;
    w.suspensionSpring.damper = 16000;
    w.suspensionSpring.targetPosition = 0.5f;
    w.wheelDampingRate = 5;
}

void addWheels(Object& chassis, vehicle::CarController& car, const assets::BusWheels& model) {
    engine::Scene& scene = chassis.scene();
    const Vec3 chassisAt = chassis.transform().localPosition();
    for (size_t i = 0; i < 4; ++i) {
        const WheelPlace& place = kWheels[i];
        Object& o = scene.createObject(place.name, &chassis);
        // Mounted so that the wheel sits on its axle when the spring is at its rest point.
        const Vec3 mount = place.axle + Vec3(0, kTravel * 0.5f, 0);
        o.transform().setLocalPosition(mount - chassisAt);
        auto& wheel = o.addComponent<engine::WheelCollider>();
        tune(wheel);
        (place.front ? car.steeredWheels : car.drivenWheels).emplace_back(&wheel);
        auto& visual = o.addComponent<vehicle::WheelVisual>();
        visual.pivot = model.pivots[i];
        visual.tyre = model.tyres[i];
    }
}

} // namespace

Object& busTemplate(engine::Scene& scene) {
    Object& bus = scene.createObject(std::string(game::names::kPlayerVehicle));
    bus.setTag(std::string(game::tags::kPlayer));
    // Only copies of it drive; the template itself stays out of every lookup and the world.
    bus.setActive(false);
    auto& body = bus.addComponent<engine::Rigidbody>();
    body.mass = kMass;
    body.setCenterOfMass(kCentreOfMass);
    auto& car = bus.addComponent<vehicle::CarController>();
    // The bumpers, front and rear, stand out of the body: they are the root's own shape.
    addBox(bus, {2.5f, 0.3f, 0.2f}, {0, 0.85f, 5.56f});
    addBox(bus, {2.5f, 0.3f, 0.2f}, {0, 0.85f, -5.56f});

    auto& hum = bus.addComponent<engine::AudioSource>();
    hum.clip = assets::engineHum();
    hum.loop = true;
    hum.playOnAwake = true;
    hum.volume = 0.6f;
    bus.addComponent<vehicle::EngineSound>();

    // The passenger shell from the floor to the roof.
    Object& shell = scene.createObject("body", &bus);
    shell.setTag(std::string(game::tags::kCarBody));
    shell.transform().setLocalPosition(Vec3(0, 2.0f, 0));
    const Vec3 shellSize(2.6f, 2.5f, 11);
    addBox(shell, shellSize);
    assets::showMesh(shell, assets::box(shellSize, "busBody"),
                     assets::litColour(assets::colours::kBusYellow, "busPaint"));

    // The underbody between the wheels, clear of the road.
    Object& chassis = scene.createObject("chassis", &bus);
    chassis.setTag(std::string(game::tags::kPlayerBus));
    chassis.transform().setLocalPosition(Vec3(0, 0.55f, 0));
    const Vec3 chassisSize(2.3f, 0.4f, 10.4f);
    addBox(chassis, chassisSize);
    assets::showMesh(chassis, assets::box(chassisSize, "busChassis"),
                     assets::litColour(assets::colours::kBusTrim, "busTrim"));

    // What the player sees; the boxes above stay for their tags and shapes.
    const assets::BusWheels model = assets::addBusModel(shell, {&shell, &chassis});
    addWheels(chassis, car, model);

    // The front door, opened and shut at the stops.
    if (engine::Transform* frontDoor = shell.transform().find("busModel/frontDoor")) {
        Object& door = frontDoor->gameObject();
        auto& hiss = door.addComponent<engine::AudioSource>();
        hiss.clip = assets::doorHiss();
        hiss.volume = 0.8f;
        auto& works = bus.addComponent<BusDoor>();
        works.door = door.getComponent<engine::Animation>();
        works.sound = &hiss;
    }

    // The coins' counter, and the link that points the scene's coins at it.
    bus.addComponent<game::CoinController>();
    bus.addComponent<CoinBusLink>();
    // The finish line watches where the bus is.
    bus.addComponent<game::finishScript>();

    // The guide arrow floats over the front of the roof, turning to the nearest stop.
    Object& arrow = scene.createObject("Arrow", &bus);
    arrow.transform().setLocalPosition(Vec3(0, 4.4f, 2.5f));
    assets::showProp(arrow, assets::guideArrowMesh());
    arrow.addComponent<game::PlayerAI>();
    return bus;
}

} // namespace content
