/*
 * Turns a contact between the bus body and a roadside prop into health, fuel or damage on the
 * level manager, with a sound. Both receivers are looked up once, at start; if one is absent its
 * effect is skipped and the prop is still removed.
 */
#include <game/bus/BusCollisions.h>
#include <game/data/Tags.h>

namespace game {

namespace {

constexpr float kHealthPackHealth = 10; // percent points
constexpr float kFuelPackFuel = 20;     // seconds of game time
constexpr float kOilBarrelDamage = 20;  // percent points

bool contains(std::string_view tag, std::string_view part) {
    return tag.find(part) != std::string_view::npos;
}

} // namespace

void BusCollisions::start() {
    gameManager = engine::findObjectOfType<GamemangerScript>();
    pickupSounds = engine::findObjectOfType<PickupSounds>();
}

void BusCollisions::onTriggerEnter(engine::Collider& other) {
    if (!contains(other.gameObject().tag(), tags::kCarBody)) return;
    const std::string_view own = gameObject().tag();
    if (contains(own, tags::kHealthPack)) {
        if (gameManager) gameManager->Adhealth(kHealthPackHealth);
        if (pickupSounds) pickupSounds->PlaypickUpSound();
        engine::destroy(gameObject());
    }
    // Not an else branch: a tag holding two of the words gets both effects, as the prop outlives
    // the first destroy call until the frame ends.
    if (contains(own, tags::kFuelPack)) {
        if (pickupSounds) pickupSounds->PlaypickUpSound();
        if (gameManager) gameManager->BusFuelAmount += kFuelPackFuel;
        engine::destroy(gameObject());
    }
    if (contains(own, tags::kOilBarrel)) {
        if (gameManager) gameManager->CarDamage(kOilBarrelDamage);
        if (pickupSounds) pickupSounds->PlayExplosionSound();
        engine::destroy(gameObject());
    }
}

} // namespace game
