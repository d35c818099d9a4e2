#include <engine/render/MeshRenderer.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

namespace vehicle {

namespace {

// Keeps only what is drawn: every other component goes, and no tag is left for a lookup.
void keepLooksOnly(engine::Object& o) {
    o.setTag("");
    // Gathered first, so the component list is not walked while its entries are being destroyed.
    std::vector<engine::Component*> drop;
    for (const auto& c : o.components())
        if (!dynamic_cast<engine::MeshFilter*>(c.get()) &&
            !dynamic_cast<engine::MeshRenderer*>(c.get()))
            drop.push_back(c.get());
    for (engine::Component* c : drop)
        engine::destroyImmediate(*c);
    for (engine::Transform* child : o.transform().children())
        keepLooksOnly(child->gameObject());
}

} // namespace

VehicleCamera* VehicleSpawner::camera() const {
    return vehicleCamera ? vehicleCamera.get() : engine::findObjectOfType<VehicleCamera>();
}

void VehicleSpawner::start() {
    engine::Object* original = vehicleTemplate.get();
    if (!showPreview || !original || spawnedVehicle || m_preview) return;
    const engine::Transform& at = spawnPoint ? spawnPoint->transform() : transform();
    engine::Object& look = engine::instantiate(*original, at.position(), at.rotation());
    look.setName(original->name() + " (preview)");
    // The template is kept inactive, so its copy is stripped before being switched on.
    keepLooksOnly(look);
    look.setActive(true);
    m_preview = &look;
    // A target already set is kept here, whereas spawning replaces it.
    if (VehicleCamera* c = camera(); c && !c->target) c->target = &look;
}

engine::Object* VehicleSpawner::spawn() {
    engine::Object* original = vehicleTemplate.get();
    // Checked before anything is removed, so a failed spawn leaves the current vehicle and the
    // preview standing.
    if (!original) {
        engine::Debug::logError("VehicleSpawner: no vehicle template to spawn from");
        return nullptr;
    }
    if (engine::Object* old = spawnedVehicle.get()) {
        // Out of every lookup at once; it goes away at the end of the frame.
        old->setActive(false);
        engine::destroy(*old);
    }
    if (engine::Object* look = m_preview.get()) {
        look->setActive(false);
        engine::destroy(*look);
        m_preview = nullptr;
    }
    const engine::Transform& at = spawnPoint ? spawnPoint->transform() : transform();
    engine::Object& fresh = engine::instantiate(*original, at.position(), at.rotation());
    fresh.setActive(true);
    spawnedVehicle = &fresh;

    if (VehicleCamera* c = camera()) c->target = &fresh;
    return &fresh;
}

} // namespace vehicle
