#include <content/assets/BusModel.h>
#include <content/assets/Materials.h>
#include <content/assets/Meshes.h>
#include <content/scenes/BusTemplate.h>
#include <engine/render/MeshRenderer.h>
#include <game/data/ObjectNames.h>
#include <game/data/Tags.h>
#include <packages/vehicle/CarController.h>

namespace content {

using engine::Vec3;

namespace {
void addShape(engine::Object& o, engine::MeshPtr mesh, engine::MaterialPtr material) {
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>().setMaterial(std::move(material));
}
} // namespace

engine::Object& busTemplate(engine::Scene& scene) {
    engine::Object& bus = scene.createObject(std::string(game::names::kPlayerVehicle));
    bus.setTag(std::string(game::tags::kPlayer));
    bus.addComponent<vehicle::CarController>();

    engine::Object& body = scene.createObject("body", &bus);
    body.setTag(std::string(game::tags::kCarBody));
    body.transform().setLocalPosition(Vec3(0, 1.9f, 0));
    addShape(body, assets::box(Vec3(2.6f, 2.8f, 11), "busBody"),
             assets::litColour(assets::colours::kBusYellow, "busPaint"));

    engine::Object& chassis = scene.createObject("chassis", &bus);
    chassis.setTag(std::string(game::tags::kPlayerBus));
    chassis.transform().setLocalPosition(Vec3(0, 0.35f, 0));
    addShape(chassis, assets::box(Vec3(2.4f, 0.7f, 10.4f), "busChassis"),
             assets::litColour(assets::colours::kBusTrim, "busTrim"));

    // What the player sees; the boxes above stay for their tags and shapes.
    assets::addBusModel(body, {&body, &chassis});

    // Only copies of it drive; the template itself stays out of every lookup.
    bus.setActive(false);
    return bus;
}

} // namespace content
