/*
 * Assembles the player's car as one object that carries the physics, the sound and the jCar model,
 * with the visible shell and wheels as its children. Collider and shell read the same CarTuning
 * box, so they match in size and place. The wheels are made before the model, which is handed
 * pointers to them and to the steering control.
 */
#include <content/assets/BusModel.h>
#include <content/assets/Materials.h>
#include <content/assets/Meshes.h>
#include <content/assets/StreetProps.h>
#include <content/assets/SynthClips.h>
#include <content/car/CarBody.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <engine/render/MeshRenderer.h>
#include <game/data/ObjectNames.h>

namespace content::car {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

// The bus's tyre is 0.5 m in radius; the car's are 0.4.
constexpr float kWheelScale = 0.8f;

// A red hatchback: the body over the box collider, a glass cabin and bumpers. Only looks.
void addShell(engine::Scene& scene, Object& car) {
    // A child of the car, so it follows the body without taking part in the physics.
    Object& body = scene.createObject("carBody", &car);
    body.transform().setLocalPosition(CarTuning::kBoxCentre);
    assets::showMesh(body, assets::box(CarTuning::kBox, "carBody"),
                     assets::litColour({0.84f, 0.12f, 0.14f, 1}, "carPaint"));
    Object& cabin = scene.createObject("carCabin", &car);
    // The body's top is at 0.45 + 0.25 = 0.7 and the cabin is 0.5 high, so a centre of 0.95 sets
    // it right on top.
    cabin.transform().setLocalPosition({0, 0.95f, -0.3f});
    assets::showMesh(cabin, assets::box({1.6f, 0.5f, 2.2f}, "carCabin"),
                     assets::litColour({0.55f, 0.75f, 0.90f, 1}, "carGlass"));
    // The body ends at 2.1; each bumper reaches from 2.06 to 2.18, sunk in a little so no gap
    // shows.
    for (float z : {2.12f, -2.12f}) {
        Object& bumper = scene.createObject("carBumper", &car);
        bumper.transform().setLocalPosition({0, 0.3f, z});
        assets::showMesh(bumper, assets::box({1.84f, 0.22f, 0.12f}, "carBumper"),
                         assets::litColour({0.15f, 0.15f, 0.17f, 1}, "carTrim"));
    }
}

} // namespace

// Keeps the address of `steering`, which must live as long as the car.
game::jCar& buildCar(engine::Scene& scene, Vec3 ground, float yaw, game::Direction1& steering) {
    Object& car = scene.createObject(std::string(game::names::kPlayerVehicle));
    // The origin is at wheel-centre height: 0.45 up with wheels of 0.4 starts the tyres 0.05 m
    // above the ground.
    car.transform().setPosition(ground + Vec3(0, CarTuning::kRideHeight, 0));
    car.transform().setEulerAngles(Vec3(0, yaw, 0));
    auto& box = car.addComponent<engine::BoxCollider>();
    box.size = CarTuning::kBox;
    box.center = CarTuning::kBoxCentre;
    car.addComponent<engine::Rigidbody>().mass = CarTuning::kMass;
    auto& engineSound = car.addComponent<engine::AudioSource>();
    engineSound.clip = assets::engineHum();
    engineSound.loop = true;
    addShell(scene, car);

    // Names, corners and the pointers handed to the model share one order: front right, front
    // left, back right, back left. The front is +z and the right +x.
    const char* names[4] = {"wheelFR", "wheelFL", "wheelBR", "wheelBL"};
    const Vec3 corners[4] = {
        {0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}};
    Object* wheels[4] = {};
    auto tyre = assets::litColour({0.10f, 0.10f, 0.11f, 1}, "carTyre");
    for (int i = 0; i < 4; ++i) {
        wheels[i] = &scene.createObject(names[i], &car);
        wheels[i]->transform().setLocalPosition(corners[i]);
        wheels[i]->transform().setLocalScale(Vec3(kWheelScale));
        assets::showMesh(*wheels[i], assets::wheelMesh(), tyre);
    }

    auto& model = car.addComponent<game::jCar>();
    model.wheelFR = wheels[0];
    model.wheelFL = wheels[1];
    model.wheelBR = wheels[2];
    model.wheelBL = wheels[3];
    model.direksiyon = &steering;
    model.springs = CarTuning::kSprings;
    model.shiftCentre = CarTuning::kShiftCentre;
    return model;
}

} // namespace content::car
